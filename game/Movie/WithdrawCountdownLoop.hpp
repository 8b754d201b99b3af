#pragma once

#include <cstdint>

#include "engine/scene/Ref.hpp"
#include "engine/task/Delay.hpp"
#include "engine/task/Task.hpp"
#include "engine/ui/Text.hpp"
#include "game/Movie/WithdrawCountdown.hpp"

namespace Movie {

// The countdown loop both chance entries run: each second the "MM:SS" text, then the bar;
// at 0 the entry's Lapse(). An entry without time left hides its text and starts no
// loop; a loop whose number is no longer the entry's (stopped and started again) ends.
// Entry has totalSec, shouldStop, timerStarted, timeText, fillBar, m_loop, m_ticking and
// Lapse(), and befriends WithdrawCountdown.
template <class Entry>
Engine::Task<> WithdrawCountdown::Tick(Engine::Ref<Entry> self, uint64_t loop) {
    Entry* entry = self.Get();
    if (entry == nullptr) {
        co_return;
    }
    entry->shouldStop = false;
    if (entry->totalSec <= 0) {
        if (Engine::Text* text = entry->timeText.Get()) {
            text->sceneObject()->SetActive(false);
        }
        entry->timerStarted = false;
        co_return;
    }
    entry->m_ticking = true;
    if (Engine::Text* text = entry->timeText.Get()) {
        text->sceneObject()->SetActive(true);
    }
    while (true) {
        if (entry->totalSec <= 0) {
            entry->m_ticking = false;
            entry->Lapse();
            co_return;
        }
        if (entry->shouldStop) {
            break;
        }
        if (Engine::Text* text = entry->timeText.Get()) {
            text->SetText(TimeText(entry->totalSec));
        }
        entry->totalSec -= 1;
        Engine::Task<> second = Engine::Delay(1.0);
        co_await second;
        entry = self.Get();
        if (entry == nullptr || entry->m_loop != loop) {
            co_return;  // gone, or stopped and started again meanwhile: the newer loop counts
        }
        SetBarWidth(entry->fillBar, ElapsedWidth(entry->totalSec));
    }
    entry->m_ticking = false;
}

}  // namespace Movie
