/*
 * Strips a byte order mark from the body before repairing its UTF-8.
 */
#include "engine/platform/web/http_message.h"

#include "base/text.h"

namespace cinder {

std::string HttpResponse::Text() const {
    return RepairUtf8(WithoutByteOrderMark(body));
}

}  // namespace cinder
