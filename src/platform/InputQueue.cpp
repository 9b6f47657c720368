/*
 * Holds events in a deque and wipes the text each move leaves behind, so typed text survives only
 * in the event the caller holds.
 */
#include "platform/InputQueue.h"

#include "text/SecureWipe.h"

namespace platform {

InputQueue::~InputQueue() {
    // Dropping every entry wipes any unread text before the deque frees it.
    Drop([](const Event&) { return true; });
}

void InputQueue::Post(Event&& event, unsigned tag) {
    m_entries.push_back({std::move(event), tag});
    SecureWipe(event.text);
}

bool InputQueue::Take(Event& event, unsigned& tag) {
    if (m_entries.empty())
        return false;
    Entry& front = m_entries.front();
    event = std::move(front.event);
    tag = front.tag;
    SecureWipe(front.event.text);
    m_entries.pop_front();
    return true;
}

void InputQueue::Drop(const std::function<bool(const Event&)>& unwanted) {
    std::erase_if(m_entries, [&](Entry& entry) {
        if (!unwanted(entry.event))
            return false;
        SecureWipe(entry.event.text);
        return true;
    });
}

}
