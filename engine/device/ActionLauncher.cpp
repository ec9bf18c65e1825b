/*
 * Builds an Intent from the fields a scene gives and hands it to the application when the Launch
 * operation runs; one malformed extra does not stop the rest from going out.
 */
#include "engine/device/ActionLauncher.h"

#include "engine/core/Engine.h"
#include "engine/scene_io/Registry.h"

namespace engine {

void ActionLauncher::describe(engine::TypeBuilder<ActionLauncher>& t) {
    t.field("action", &ActionLauncher::action,
            "the intent's action, such as the storage settings screen's");
    t.field("uri", &ActionLauncher::uri, "the intent's data address");
    t.field("mimeType", &ActionLauncher::mimeType, "the intent's data type");
    t.field("extras", &ActionLauncher::extras, "the intent's extras, each \"key=value\"");
    t.field("chooserTitle", &ActionLauncher::chooserTitle,
            "a title to let the person choose the app (empty: none)");
    t.op("Launch", &ActionLauncher::launch);
}

void ActionLauncher::launch() {
    // Filled by position, so this order has to follow that of Intent's members.
    Intent intent{action, uri, mimeType, {}, chooserTitle};
    for (const std::string& extra : extras) {
        const auto eq = extra.find('=');
        if (eq == std::string::npos) {
            engine().log().line("ActionLauncher on \"" + object().path() + "\": extra \"" + extra +
                                "\" is not key=value; left out");
            continue;
        }
        // The split is at the first '=', so a value may hold more of them: "q=a=b" gives key "q"
        // and value "a=b".
        intent.extras[extra.substr(0, eq)] = extra.substr(eq + 1);
    }
    engine().app().startActivity(intent);
}

}  // namespace engine
