#include "game/scene/Templates.h"

#include <string>

#include "engine/core/Core.h"
#include "game/gameplay/CubeLabels.h"
#include "game/scene/GameContent.h"

namespace game {

void BuildTemplates(GameContent& c) {
    c.numberedCubes.clear();
    for (int i = 0; i < 18; ++i) {
        CubeTemplate t;
        t.number = 2 << i;
        t.tmpl.name = "Cube" + std::to_string(t.number);
        const int number = t.number;
        t.tmpl.build = [number](engine::GameObject& root) {
            root.AddComponent<CubeLabels>().SetNumber(number);
        };
        c.numberedCubes.push_back(std::move(t));
    }
}

}  // namespace game
