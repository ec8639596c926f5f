/*
 * Builds a name label once: the text is measured first, then the background is sized to it and
 * both are placed around the label's origin. create builds at once; a label constructed directly
 * is built on reaching the stage, and _built turns a repeated call into a no-op.
 */
#include "game/utils/NameTips.h"

#include "engine/display/Image.h"

namespace mipo {

NameTips::NameTips(const std::string& pname) : _pname(pname) {}

std::shared_ptr<NameTips> NameTips::create(const std::string& pname) {
    auto label = std::make_shared<NameTips>(pname);
    label->build();
    return label;
}

void NameTips::onStageAdded() {
    build();
    onInit();
}

// Children can only be added once the label is owned by a shared pointer.
void NameTips::build() {
    if (_built) return;
    _built = true;
    const std::string& pname = _pname;
    _bg = createWidgetBox("s9_name", 0x3a6ea5);
    _bg->setTouchable(false);
    addChild(_bg);
    engine::TextFormat fmt;
    fmt.font = "Verdana";
    fmt.size = 16;
    fmt.color = 16777215;
    fmt.bold = true;
    fmt.hAlign = engine::HAlign::Left;
    fmt.vAlign = engine::VAlign::Center;
    _txt = std::make_shared<engine::TextField>(200, 32, pname, fmt);
    _txt->setTouchable(false);
    addChild(_txt);

    // The 15 extra units leave 5 before the text and 10 after it.
    double w = _txt->textWidth() + 15;
    double h = 32;
    if (auto* s9 = dynamic_cast<engine::NineSliceImage*>(_bg.get())) {
        s9->setSize(w, s9->height() > 0 ? s9->height() : h);
        h = s9->height();
    } else if (auto* box = dynamic_cast<WidgetBox*>(_bg.get())) {
        box->setSize(w, h);
    }
    // The origin is the bottom centre: with w = 100 and h = 32 the box spans x -50 to 50 and y -32
    // to 0, and the text starts at -45.
    _bg->setPosition(-w / 2, -h);
    _txt->setPosition(5 - w / 2, -h + (h - 32) / 2);
}

}  // namespace mipo
