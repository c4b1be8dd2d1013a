/*
 * Turns a target index, nail shape or colour index into scene objects, camera positions, angles
 * and colours, mostly for whichever model isModelNail selects. The cached tables sit in static
 * optionals: the first call fills them and later calls read them, and an index outside a table
 * gives null, zero or white instead of a read past the end. getCameraVector also calls
 * getSakaObject and updates the zoom state, the last finger and StikerManager::currentNail, so
 * asking it for a position is not a pure read.
 */
#include "game/core/ParserPlacement.h"

#include "game/core/GlobalVariables.h"
#include "game/decorations/StikerManager.h"
#include "platform/log/Debug.h"
#include "platform/math/Mathf.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <array>
#include <charconv>
#include <cstddef>
#include <string>

namespace {

// Scene names and paths by target index. The foot's extra poses look at the foot as a whole.
const std::array<const char*, 6> kHandObjectNames = {"femaleHand",         "1ThumbEdgeNAIL_OBJ",
                                                     "2IndexEdgeNAIL_OBJ", "3MiddleEdgeNAIL_OBJ",
                                                     "4RingEdgeNAIL_OBJ",  "5PinkyEdgeNAIL_OBJ"};
// The order is the contract: getCameraVector uses one index for both the camera position and the
// nail object. Indices 0, 7, 8 and 9 share one object, repeated so that each index has its own
// slot.
const std::array<const char*, 11> kFootObjectNames = {"Foot02/LookAt",
                                                      "Leg_Toe_Thumb02_R/Mesh",
                                                      "Leg_Toe_Index02_R/Mesh",
                                                      "Leg_Toe_Middle02_R/Mesh",
                                                      "Leg_Toe_Ring02_R/Mesh",
                                                      "Leg_Toe_Pinky02_R/Mesh",
                                                      "Foot02/LookAtSide",
                                                      "Foot02/LookAt",
                                                      "Foot02/LookAt",
                                                      "Foot02/LookAt",
                                                      "Foot02/Mesh"};

// The foot's destinations follow the hand's eight in the camera list.
constexpr std::int32_t kFootCameraOffset = 8;

// The extra views that leave the zoom state and the current finger as they were.
bool IsExtraView(std::int32_t index) {
    return index == 6 || index == 7;
}

// Height over width, so a 1024 by 768 landscape screen gives 0.75 and a 1920 by 1080 one 0.5625.
// The casts come before the division because integer division would give 0 for both.
float ScreenProportion() {
    return static_cast<float>(Screen::height()) / static_cast<float>(Screen::width());
}

template <std::size_t N>
std::vector<ObjectRef<GameObject>> LookUp(const std::array<const char*, N>& names) {
    std::vector<ObjectRef<GameObject>> objects;
    objects.reserve(N);
    for (const char* name : names) {
        // A name that is not found still takes its slot, so the objects after it keep their index.
        objects.emplace_back(GameObject::Find(name));
    }
    return objects;
}

// A cached list whose objects went with their scene (the design scene opened again).
bool Stale(const std::vector<ObjectRef<GameObject>>& objects) {
    for (const ObjectRef<GameObject>& o : objects) {
        // One destroyed object is enough to have the whole list looked up again.
        if (o.destroyed()) {
            return true;
        }
    }
    return false;
}

bool InRange(std::int32_t index, std::size_t size) {
    return index >= 0 && static_cast<std::size_t>(index) < size;
}

} // namespace

GameObject* ParserPlacement::getSakaObject(std::int32_t index) {
    // Bound by reference, so the assignment below fills the static member itself; the list of the
    // other model is left as it is.
    auto& list = GlobalVariables::isModelNail ? listSakaObject : listFootObject;
    if (!list || Stale(*list)) {
        list = GlobalVariables::isModelNail ? LookUp(kHandObjectNames) : LookUp(kFootObjectNames);
    }
    if (!InRange(index, list->size())) {
        Debug::Log("return ZERO");
        return nullptr;
    }
    return (*list)[static_cast<std::size_t>(index)].get();
}

Vector3 ParserPlacement::getCameraVector(std::int32_t index) {
    if (!listCameraMove) {
        // One list serves both models, so an entry inserted before position 8 would shift every
        // foot view unless kFootCameraOffset moved with it.
        listCameraMove = std::vector<Vector3>{{-4.798257f, 0.0f, -17.00039f},
                                              {-2.613155f, -1.362409f, -7.556581f},
                                              {-1.739086f, 0.8391604f, -9.83996f},
                                              {-0.568215f, 1.287473f, -10.95169f},
                                              {1.04478f, 0.9587517f, -10.58823f},
                                              {2.203501f, 0.2333763f, -10.2975f},
                                              {-3.743857f, 2.5488129f, -14.65161f},
                                              {-3.98f, 0.77f, -15.81f},
                                              {0.5f, 3.76f, -7.586f},
                                              {0.582f, 2.331f, -6.743f},
                                              {0.204f, 2.089f, -6.654f},
                                              {-0.0197f, 2.0835f, -6.4967f},
                                              {-0.27f, 2.04f, -6.3909f},
                                              {-0.478f, 2.0634f, -6.1842f},
                                              {-2.78f, 3.25f, -7.15f},
                                              {-1.255f, 3.596f, -5.844f},
                                              {-0.76f, 3.71f, -6.93f},
                                              {0.567f, 3.268f, -7.187f},
                                              {-3.743857f, 2.5488129f, -14.65161f},
                                              {-3.98f, 0.77f, -15.81f}};
    }
    const std::size_t size = listCameraMove->size();
    // A foot index past 11 would read beyond the list once offset, so it counts as out of range.
    const bool foot = !GlobalVariables::isModelNail;
    // A rejected index returns before any state is touched, so the zoom flag, last finger and
    // current nail keep their values. With 20 entries, foot index 11 reads entry 19, the last one,
    // while foot index 12 would need entry 20 and is refused.
    if (!InRange(index, size) || (foot && !InRange(index + kFootCameraOffset, size))) {
        Debug::Log("return ZERO");
        return Vector3::zero();
    }
    // Foot index 3 reads entry 11, (-0.0197, 2.0835, -6.4967); hand index 3 reads entry 3
    // directly.
    const std::int32_t entry = foot ? index + kFootCameraOffset : index;
    // Tests the index as passed in, not the shifted entry, so 6 and 7 mean the extra views for
    // both models.
    if (!IsExtraView(index)) {
        if (index == 0) {
            isZoomOut = true;
        } else {
            GameObject* nail = getSakaObject(index);
            // A nail object the scene lacks sets currentNail to null rather than leaving the
            // previous nail selected; the camera position is still returned.
            StikerManager::currentNail = nail != nullptr ? &nail->transform() : nullptr;
            lastPrstPresed = index;
            isZoomOut = false;
        }
    }
    return (*listCameraMove)[static_cast<std::size_t>(entry)];
}

float ParserPlacement::GetCameraRotation(std::int32_t index) {
    constexpr std::array<float, 6> kRoll = {0.0f, 2.0f, 9.96f, 0.0f, -12.0f, -27.0f};
    // The roll depends on the index alone, not on the model: index 4 gives -12 degrees for hand
    // and foot alike, and an index outside 0 to 5 gives no roll.
    return InRange(index, kRoll.size()) ? kRoll[static_cast<std::size_t>(index)] : 0.0f;
}

float ParserPlacement::getFieldOfView(std::string_view shape) {
    if (!dicFieldOfView) {
        // Tall screens show less width, so every view opens up a little.
        const float extra = ScreenProportion() > 0.7f ? 4.0f : 0.0f;
        // The screen is measured only while the table is being built, so a later change of size
        // has no effect until ResetTables. On a screen with proportion 0.75, "New4" is stored as
        // 41 + 4 = 45 degrees.
        dicFieldOfView.emplace();
        const std::pair<const char*, float> entries[] = {
            {"saka", 27.0f}, {"New1", 27.0f}, {"New2", 30.0f},  {"New3", 31.0f},
            {"New4", 41.0f}, {"New5", 33.0f}, {"New6", 30.0f},  {"New7", 26.0f},
            {"New8", 18.0f}, {"New9", 24.0f}, {"New10", 24.0f}, {"New11", 33.0f}};
        for (const auto& [key, degrees] : entries) {
            dicFieldOfView->emplace(key, degrees + extra);
        }
    }
    // The map's transparent comparator lets a string_view be looked up without building a
    // std::string.
    const auto found = dicFieldOfView->find(shape);
    return found != dicFieldOfView->end() ? found->second : 27.0f;
}

Color ParserPlacement::getSakaColor(std::int32_t index) {
    if (!listSakaColor) {
        listSakaColor = std::vector<Color>{{0.7490196f, 0.7490196f, 0.7490196f, 1.0f},
                                           {0.654902f, 0.6431373f, 0.6313726f, 1.0f},
                                           {0.69803923f, 0.6745098f, 0.5686275f, 1.0f},
                                           {0.3372549f, 0.32941177f, 0.32156864f, 1.0f}};
    }
    if (!InRange(index, listSakaColor->size())) {
        return Color::white();
    }
    return (*listSakaColor)[static_cast<std::size_t>(index)];
}

Vector3 ParserPlacement::getInterfaceChangePlaceVector(std::int32_t index) {
    Debug::Log("getInterfaceChangePlaceVector:" + std::to_string(index));
    if (!listInterfaceChangePlace) {
        // This limit is lower than the 0.7 in getFieldOfView: a proportion of 0.68 takes the first
        // set of positions here but gets no wider view there.
        if (ScreenProportion() > 0.66f) {
            listInterfaceChangePlace = std::vector<Vector3>{{-161.6667f, 6.279693f, 23.3724f},
                                                            {-161.2549f, 4.941108f, 23.3724f},
                                                            {-160.6998f, 3.689374f, 23.3724f},
                                                            {-161.6667f, 6.279693f, 23.3724f},
                                                            {-162.09f, 4.67305f, 23.3724f}};
        } else {
            listInterfaceChangePlace = std::vector<Vector3>{{-160.7f, 6.13f, 23.37244f},
                                                            {-160.22f, 5.385882f, 23.37244f},
                                                            {-158.94f, 3.740857f, 23.37244f},
                                                            {-160.7f, 6.13f, 23.37244f},
                                                            {-160.7f, 5.084932f, 23.37244f}};
        }
    }
    if (!InRange(index, listInterfaceChangePlace->size())) {
        Debug::Log("return ZERO");
        return Vector3::zero();
    }
    // Recorded only after the range check, so a refused index leaves the last valid one in place.
    lastCirkonPresed = index;
    return (*listInterfaceChangePlace)[static_cast<std::size_t>(index)];
}

bool ParserPlacement::IsSelectedPrst(std::string_view prst, std::int32_t currentIndex) {
    // A missing object or a root has no finger node to compare with: not selected.
    const GameObject* target = getSakaObject(currentIndex);
    if (target == nullptr) {
        return false;
    }
    // The listed object is the mesh and its parent is the finger node: foot index 1 finds
    // "Leg_Toe_Thumb02_R/Mesh", so prst must be "Leg_Toe_Thumb02_R" to match.
    const Transform* parent = target->transform().parent();
    return parent != nullptr && parent->gameObject().name == prst;
}

float ParserPlacement::Angle360(Vector3 v1, Vector3 v2, Vector3 n) {
    // Sign counts an exact 0 as +1, so parallel and opposite vectors stay positive.
    const float signedAngle =
        Vector3::Angle(v1, v2) * Mathf::Sign(Vector3::Dot(n, Vector3::Cross(v1, v2)));
    // With v1 = (1, 0, 0) and v2 = (0, 1, 0), n = (0, 0, 1) gives 90, while n = (0, 0, -1) gives
    // -90 and so 270.
    return signedAngle <= 0.0f ? signedAngle + 360.0f : signedAngle;
}

Vector4 ParserPlacement::QuaternionToVector4(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}

void ParserPlacement::ClearSceneObjectLists() {
    listSakaObject.reset();
    listFootObject.reset();
}

// Only tables are dropped; lastPrstPresed, isZoomOut and lastCirkonPresed keep their values.
void ParserPlacement::ResetTables() {
    ClearSceneObjectLists();
    listCameraMove.reset();
    dicFieldOfView.reset();
    listSakaColor.reset();
    listInterfaceChangePlace.reset();
}

void ParserPlacement::SetLastCirkonPresed(std::string_view buttonName) {
    const std::size_t underscore = buttonName.find('_');
    if (underscore != std::string_view::npos) {
        const std::string_view rest = buttonName.substr(underscore + 1);
        // Without a second underscore find returns npos and substr takes everything to the end;
        // "ChangePlace_12_b" leaves "12".
        const std::string_view digits = rest.substr(0, rest.find('_'));
        std::int32_t value = 0;
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // The number must fill the whole piece: from "3x" the parser reads 3 but stops before the
        // x, so the name is refused. An empty piece or a value too large for 32 bits fails through
        // error.
        if (error == std::errc() && end == digits.data() + digits.size()) {
            lastCirkonPresed = value;
            return;
        }
    }
    Debug::LogError("The button '" + std::string(buttonName) +
                    "' has no number after '_'; the last change place stays " +
                    std::to_string(lastCirkonPresed));
}
