/*
 * Compares the names registered for each shell component with a fixed table, looking every type up
 * in the global registry and collecting its field and operation names.
 */
#include "engine/scene_io/Registry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Scene files and buttons reach the shell only through these registered names.
TEST(ShellRegistry, EveryComponentOffersItsFieldsAndOperationsByName) {
    struct Case {
        const char* type;
        std::vector<std::string> fields, ops;
    };
    // An empty list is a claim too: such a type must register no names of that kind. When a
    // component gains, loses or renames a field or operation, its row has to change with it, along
    // with the scene data that uses the name.
    const Case cases[] = {
        {"CheckInternetConnectionScript", {}, {}},
        {"SplashScreenScene", {}, {"LoadNextScene"}},
        {"OpenInternetCanvas",
         {"InternetCheckCanvas", "AddCallPrefab"},
         {"LoadNextScene", "LoadNextSceneButton"}},
        {"SlectChild",
         {"child1", "child2", "child3", "child4", "addPanel", "privacyCanvas", "menuCanvas",
          "iscanvasshow", "mySkin", "nextChildRect", "previousChildRect", "playRect", "walletRect"},
         {"watchAdd", "privacyOpenBtn", "privacyDoneBtn"}},
        {"PrivacyCanvas",
         {"privacyCanvas", "menuCanvases"},
         {"privacyOpenBtn", "privacyDoneBtn", "OpenRewardedScene"}},
        {"FadeInOut", {"FadeImg", "fadeSpeed", "sceneStarting", "au"}, {"EndScene"}},
        {"AsyncOperationProgressExample", {"SceneName"}, {"LoadButton", "PlayNow"}},
        {"CameraFade", {}, {"FadeIn", "FadeOut"}},
        {"CheckMemoryDevice",
         {"LowMemoryDialogue"},
         {"OpenStorageSettings", "QuiteApplicationNow", "NeverAskAgain", "CancelDialogue"}},
        {"CommentDialogue",
         {"commentDialogueCheck", "storePageUrl"},
         {"DismissDialoguePermanetly", "DismissDialogueTemporary", "CommentUS"}},
        {"VersionShowScript", {"version"}, {}},
        {"TextHideScript", {}, {}},
        {"ActionLauncher", {"action", "uri", "mimeType", "extras", "chooserTitle"}, {"Launch"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const engine::TypeInfo* t = engine::Registry::global().find(c.type);
        // A missing type ends the whole test here, since the loops below read through the pointer;
        // later rows are then not checked.
        ASSERT_NE(t, nullptr);
        std::vector<std::string> fields, ops;
        for (const auto& f : t->fields) fields.push_back(f.name);
        for (const auto& o : t->operations) ops.push_back(o.name);
        // Vectors compare element by element, so the order of registration counts as well as the
        // names.
        EXPECT_EQ(fields, c.fields);
        EXPECT_EQ(ops, c.ops);
    }
}
