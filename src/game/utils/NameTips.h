#pragma once
#include <memory>
#include <string>

#include "engine/text/TextField.h"
#include "game/utils/FollowRef.h"

namespace mipo {

// A floating name label: a nine-slice background with a white bold name,
// centred above its own position.
class NameTips : public FollowRef {
public:
    explicit NameTips(const std::string& pname = "");
    static std::shared_ptr<NameTips> create(const std::string& pname = "");
    std::string className() const override { return "NameTips"; }

    const std::string& label() const { return _pname; }
    engine::TextField* textField() const { return _txt.get(); }
    engine::DisplayObject* background() const { return _bg.get(); }

protected:
    void onStageAdded() override;

private:
    void build();
    std::string _pname;
    bool _built = false;
    engine::DisplayObjectPtr _bg;
    std::shared_ptr<engine::TextField> _txt;
};

}  // namespace mipo
