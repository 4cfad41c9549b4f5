#pragma once

namespace cinder {

class MessageRoutes;

/// Routes the replies that concern several parts of the game at once. Their owners' own routes follow these.
void AddSharedReplyRoutes(MessageRoutes& routes);

}  // namespace cinder
