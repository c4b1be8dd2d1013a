#pragma once

#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"
#include "platform/scene/ObjectRef.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class GameObject;

// The placement tables of the hand and the foot: the object of a target index (0 whole model,
// 1 ... 5 the nails from the thumb, 6 and 7 extra views, 8 and 9 foot photo poses, 10 the foot
// mesh), where the camera rig travels for a view, its roll, the field of view of a nail shape,
// skin tints and interface positions. Every table is built on first use and kept for the run;
// only the two scene-object lists are dropped (ClearSceneObjectLists) so that the next scene's
// objects are looked up afresh. Static, main thread only.
class ParserPlacement {
public:
    ParserPlacement() = delete;

    // Last finger the camera zoomed to.
    static inline std::int32_t lastPrstPresed = 1;
    // While the camera shows the whole model.
    static inline bool isZoomOut = true;
    // Last index asked of the interface table.
    static inline std::int32_t lastCirkonPresed = -1;

    // The current model's object for a target index; null (logged) outside its list, and null
    // for an object the scene lacks.
    static GameObject* getSakaObject(std::int32_t index);
    // Where the camera rig goes for a view (world position for the hand, local position under
    // the rig's parent for the foot). Zooming to a finger records it as the last finger and
    // the current nail; index 0 marks the zoomed-out view; views 6 and 7 change nothing.
    static Vector3 getCameraVector(std::int32_t index);
    // The camera's roll in degrees for a target index.
    static float GetCameraRotation(std::int32_t index);
    // Vertical field of view in degrees for "saka" (the whole hand) or a nail shape.
    static float getFieldOfView(std::string_view shape);
    // The skin tint of a colour index; white outside the table.
    static Color getSakaColor(std::int32_t index);
    static Vector3 getInterfaceChangePlaceVector(std::int32_t index);
    // A change-place button records its number, the integer between the first "_" of its name
    // and the next one (or the end): "ChangePlace_3" gives 3. A name without one keeps the old
    // value and logs.
    static void SetLastCirkonPresed(std::string_view buttonName);
    // Whether prst names the parent node of the object of currentIndex: a touch on that finger.
    static bool IsSelectedPrst(std::string_view prst, std::int32_t currentIndex);
    // The unsigned angle between v1 and v2 in degrees, negative when v1 x v2 points away from
    // n, then moved into (0, 360]: equal directions give 360.
    static float Angle360(Vector3 v1, Vector3 v2, Vector3 n);
    static Vector4 QuaternionToVector4(Quaternion q);

    // Drops every table, also those kept for the run, so that the next use rebuilds them for the
    // screen of that moment (a new session, GameState::Reset).
    static void ResetTables();

protected:
    // Scene objects by target index, hand (0 ... 5) and foot (0 ... 10). Destroyed objects read
    // null through their references, so a list kept over a scene change never dangles.
    static inline std::optional<std::vector<ObjectRef<GameObject>>> listSakaObject;
    static inline std::optional<std::vector<ObjectRef<GameObject>>> listFootObject;
    // Camera-rig destinations: 0 ... 7 hand, 8 ... 19 foot.
    static inline std::optional<std::vector<Vector3>> listCameraMove;
    static inline std::optional<std::map<std::string, float, std::less<>>> dicFieldOfView;
    static inline std::optional<std::vector<Color>> listSakaColor;
    static inline std::optional<std::vector<Vector3>> listInterfaceChangePlace;

    // Drops both scene-object lists; the next lookup rebuilds the current model's list.
    static void ClearSceneObjectLists();
};
