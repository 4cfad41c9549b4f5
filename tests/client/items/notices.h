#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "client/outlets/notification_outlet.h"

namespace cinder {

/// Stands in for the notification line and keeps every notice it was asked to show, in order.
struct Notices final : NotificationOutlet {
    void ShowNotification(const NoticeText& text) override { shown.push_back(text.Make()); }
    std::vector<std::string> shown;
};

}  // namespace cinder
