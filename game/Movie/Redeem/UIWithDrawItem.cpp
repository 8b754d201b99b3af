/*
 * Fills one selectable row of the withdraw list and reports its selection. Awake connects to the
 * toggle on the same object, and init stores the amount's data and sets the row's text and tags.
 * When the toggle turns on, the stored id, description and price go to the owning RegularWithdraw,
 * so init has to run before a selection means anything.
 */
#include "game/Movie/Redeem/UIWithDrawItem.hpp"

#include "engine/core/Log.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "game/Movie/Data/PlayerData.hpp"
#include "game/Movie/Redeem/RegularWithdraw.hpp"
#include "game/Movie/Redeem/UIWithDrawPage.hpp"
#include "game/Movie/Util/EventKeys.hpp"
#include "game/Movie/WithdrawEvents.hpp"

namespace Movie::Redeem {
namespace {

void SetActive(const Engine::Ref<Engine::SceneObject>& object, bool active) {
    if (Engine::SceneObject* o = object.Get()) {
        o->SetActive(active);
    }
}

}  // namespace

std::string UIWithDrawItem::DescribeLines(const std::string& describe) {
    std::string lines = describe;
    // Works byte by byte on a copy, one for one, so "AnB" becomes A, a line break, B. Bytes of
    // multi-byte UTF-8 characters never equal 'n', so Chinese text passes through intact.
    for (char& c : lines) {
        if (c == 'n') {
            c = '\n';
        }
    }
    return lines;
}

void UIWithDrawItem::Awake() {
    if (Engine::Toggle* t = toggle()) {
        m_toggleChanged = t->onValueChanged.Connect([this](bool isOn) { OnToggleChanged(isOn); });
    } else {
        Engine::Log::Error("UIWithDrawItem: the row has no toggle; it cannot be selected");
    }
}

Engine::Toggle* UIWithDrawItem::toggle() const {
    return sceneObject()->GetComponent<Engine::Toggle>();
}

void UIWithDrawItem::init(int32_t sku_id, int32_t type, int32_t price, const std::string& price_text,
                          const std::string& describe) {
    _sku_id = sku_id;
    _type = type;
    _price = price;
    _price_text = price_text;
    _describe = DescribeLines(describe);
    if (Engine::Text* text = cashNumber.Get()) {
        text->SetText(price_text + "元");
    }
    // Type 1 shows the new-user tag and the finger, type 0 hides both, and types 2 to 5 show the
    // clock-in tag without the finger. A tag that a case does not name keeps its current state,
    // and an unknown type changes none.
    switch (type) {
        case 0:
            SetActive(newUserTag, false);
            SetActive(fingerImage, false);
            break;
        case 1:
            SetActive(newUserTag, true);
            SetActive(fingerImage, true);
            break;
        case 2:
        case 3:
        case 4:
        case 5:
            SetActive(clockInTag, true);
            SetActive(fingerImage, false);
            break;
        default:
            break;
    }
}

void UIWithDrawItem::OnToggleChanged(bool isOn) {
    // The toggle also reports being switched off; only switching on counts as a selection.
    if (!isOn) {
        return;
    }
    if (RegularWithdraw* owner = regularWithdraw.Get()) {
        owner->submitWithdrawInfo(_sku_id, _describe, _price);
    }
    Engine::Log::Info("UIWithDrawItem: selected " + std::to_string(_sku_id) + " (" + _price_text + "元)");
    // The event is sent only if the row has the event price and the balance covers it, so price
    // and balance have to be in the same unit.
    if (_price == UIWithDrawPage::kEventPrice &&
        Data::PlayerData::Instance().Cash().Value() >= UIWithDrawPage::kEventPrice) {
        SendWithdrawLevelEvent(Util::EventKeys::CUS_REDEEM300_BUTTON_CLICK);
    }
}

void RegisterUIWithDrawItem(Engine::ComponentRegistry& registry) {
    registry.Register<UIWithDrawItem>("Movie.Redeem.UIWithDrawItem")
        .Field("cashNumber", &UIWithDrawItem::cashNumber)
        .Field("newUserTag", &UIWithDrawItem::newUserTag)
        .Field("clockInTag", &UIWithDrawItem::clockInTag)
        .Field("fingerImage", &UIWithDrawItem::fingerImage);
}

}  // namespace Movie::Redeem
