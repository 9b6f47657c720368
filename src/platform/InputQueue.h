#pragma once
#include "platform/Platform.h"

#include <deque>
#include <functional>

namespace platform {

// The events a backend has translated and not yet handed out, oldest first. Typed text may be a
// password: the queue wipes the copy an event leaves behind when it is taken (a short text stays
// inside the string moved from) and the text of every event it drops unread.
class InputQueue {
public:
    InputQueue() = default;
    InputQueue(const InputQueue&) = delete;
    InputQueue& operator=(const InputQueue&) = delete;
    ~InputQueue();

    // Takes the event over, wiping the text left in `event`. `tag` is the backend's own mark for
    // the event, handed back with it.
    void Post(Event&& event, unsigned tag = 0);
    bool Take(Event& event, unsigned& tag);
    // Drops the events `unwanted` selects.
    void Drop(const std::function<bool(const Event&)>& unwanted);
    bool Empty() const { return m_entries.empty(); }
    std::size_t Size() const { return m_entries.size(); }

private:
    struct Entry {
        Event event;
        unsigned tag;
    };
    std::deque<Entry> m_entries;
};

}
