/*
 * Maps sound ids to the clip lists of an AudioData and picks the clip to play. One constant table
 * pairs each id with a pointer to the member that holds its list, so the id check, the id listing
 * and both lookups share the same set and order. GetAudioClip answers the music itself, then goes
 * through Clips and draws at random when a list holds several.
 */
#include "game/presentation/AudioData.h"

#include <array>

namespace game {

namespace {

struct Entry {
    std::string_view id;
    // A member pointer names the list without an object; Clips applies it to its own object, so
    // one constant table serves every AudioData.
    SoundClips AudioData::*list;
};

const std::array<Entry, 26> kTable = {{
    {"SOUND_CUBE_SHOT", &AudioData::cubeShot},
    {"SOUND_CUBE_COLLIDE", &AudioData::cubeCollide},
    {"SOUND_CUBE_DROP", &AudioData::cubeDrop},
    {"SOUND_CUBE_MERGE2", &AudioData::cubeMerge2},
    {"SOUND_CUBE_MERGE4", &AudioData::cubeMerge4},
    {"SOUND_CUBE_MERGE8", &AudioData::cubeMerge8},
    {"SOUND_CUBE_MERGE16", &AudioData::cubeMerge16},
    {"SOUND_CUBE_MERGE32", &AudioData::cubeMerge32},
    {"SOUND_CUBE_MERGE64", &AudioData::cubeMerge64},
    {"SOUND_CUBE_MERGE128", &AudioData::cubeMerge128},
    {"SOUND_CUBE_MERGE256", &AudioData::cubeMerge256},
    {"SOUND_CUBE_MERGE512", &AudioData::cubeMerge512},
    {"SOUND_CUBE_MERGE1024", &AudioData::cubeMerge1024},
    {"SOUND_CUBE_MERGE2048", &AudioData::cubeMerge2048},
    {"SOUND_CUBE_MERGE_SMALL", &AudioData::cubeMergeSmall},
    {"SOUND_CUBE_MERGE_MEDIUM", &AudioData::cubeMergeMedium},
    {"SOUND_CUBE_MERGE_LARGE", &AudioData::cubeMergeLarge},
    {"SOUND_CUBE_MERGE_MAXIMUM", &AudioData::cubeMergeMaximum},
    {"SOUND_HEART_SHOT", &AudioData::heartShot},
    {"SOUND_HEART_EXPLOSION", &AudioData::heartExplosion},
    {"SOUND_BOMB_SHOT", &AudioData::bombShot},
    {"SOUND_BOMB_EXPLOSION", &AudioData::bombExplosion},
    {"SOUND_UI_BUTTON", &AudioData::buttonClick},
    {"SOUND_UI_BOOSTER_CLICK", &AudioData::boosterClick},
    {"SOUND_UI_END_GAME_WINDOW", &AudioData::endGameWindow},
    {"SOUND_UI_NEW_LEVEL_WINDOW", &AudioData::newLevelWindow},
}};

}  // namespace

const std::vector<std::string_view>& AudioData::SoundIds() {
    static const std::vector<std::string_view> ids = [] {
        std::vector<std::string_view> v;
        v.reserve(kTable.size());
        for (const Entry& e : kTable)
            v.push_back(e.id);
        return v;
    }();
    return ids;
}

bool AudioData::IsSoundId(std::string_view id) {
    for (const Entry& e : kTable)
        if (e.id == id) return true;
    return false;
}

SoundClips* AudioData::Clips(std::string_view id) {
    for (const Entry& e : kTable)
        if (e.id == id) return &(this->*e.list);
    return nullptr;
}

const SoundClips* AudioData::Clips(std::string_view id) const {
    // The cast only lets both overloads share one search: the other Clips changes nothing, and the
    // result is handed back as const.
    return const_cast<AudioData*>(this)->Clips(id);
}

std::shared_ptr<const engine::AudioClip> AudioData::GetAudioClip(std::string_view type) const {
    if (type.empty()) return nullptr;
    // The music id has no row in kTable, so without this branch it would find no list and give
    // null.
    if (type == MUSIC_ID) return music;
    const SoundClips* list = Clips(type);
    if (!list || list->clips.empty()) return nullptr;
    const int n = static_cast<int>(list->clips.size());
    // A single clip is taken as index 0 without a random draw.
    return list->clips[static_cast<std::size_t>(n == 1 ? 0 : engine::Random::Range(0, n))];
}

}  // namespace game
