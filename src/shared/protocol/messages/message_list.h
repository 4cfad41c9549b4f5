// Lists of message records as types, for code that treats every kind of message alike.

#pragma once

namespace cinder {

template <class... Records>
struct MessageList {};

namespace detail {

template <class... Lists>
struct JoinMessageLists;

template <class... Records>
struct JoinMessageLists<MessageList<Records...>> {
    using Type = MessageList<Records...>;
};

template <class... First, class... Second, class... Rest>
struct JoinMessageLists<MessageList<First...>, MessageList<Second...>, Rest...>
    : JoinMessageLists<MessageList<First..., Second...>, Rest...> {};

}  // namespace detail

/// The records of all the lists, one list after the other.
template <class... Lists>
using JoinedMessageLists = typename detail::JoinMessageLists<Lists...>::Type;

}  // namespace cinder
