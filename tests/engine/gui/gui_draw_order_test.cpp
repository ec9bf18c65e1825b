#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/gui/Gui.h"

namespace {

// A dialog that takes every press, made before the menu's own controls (as the ad host's consent
// form is): without a rule it would be drawn under them.
struct Dialog : engine::Component {
    void onGui(engine::Gui& g) override {
        g.setModal(this);
        g.label({100, 100, 400, 100}, "question");
        g.button({100, 300, 400, 100}, "answer");
    }
};

struct Controls : engine::Component {
    void onGui(engine::Gui& g) override {
        g.button({80, 280, 100, 100}, "next");
        g.label({0, 0, 100, 40}, "wallet");
    }
};

TEST(GuiDrawOrder, TheDialogThatTakesEveryPressIsDrawnOverTheRest) {
    engine::Engine e;
    e.createObject("Dialog").add<Dialog>();
    e.createObject("Menu").add<Controls>();
    e.step(1.0 / 60);
    std::vector<std::string> order;
    for (const engine::GuiDrawItem& item : e.gui().drawList()) order.push_back(item.text);
    EXPECT_EQ(order, (std::vector<std::string>{"next", "wallet", "question", "answer"}));
}

}  // namespace
