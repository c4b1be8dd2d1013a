/*
 * Keeps a log of passes and draws in place of rendering, and remembers for each target the colour
 * it was last cleared to, so that a read can be answered with a flat fill. BeginFrame empties the
 * log, BeginPass opens an entry and Draw appends to the newest one, so a draw needs a pass before
 * it in the same frame. Clear colours outlive the frame; EndFrame drops those of destroyed
 * targets.
 */
#include "platform/render/NullDevice.h"

#include "platform/log/Debug.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Screen.h"

#include <vector>

void NullDevice::BeginFrame() {
    passes_.clear();
    ++framesBegun_;
}

void NullDevice::BeginPass(const RenderPass& pass) {
    passes_.push_back({pass, {}});
    TargetState& state = targets_[pass.target.get()];
    // If neither pointer orders before the other, both share one control block. This works for
    // expired pointers too, so a new texture at a reused address is told from the dead one. For
    // the screen both are empty and count as equal.
    const bool sameTarget =
        !state.owner.owner_before(pass.target) && !pass.target.owner_before(state.owner);
    if (!sameTarget) {
        state = {}; // a new target, perhaps at a dead one's address
    }
    state.owner = pass.target;
    // Without a clear, the colour from an earlier pass stays, even one from a previous frame.
    if (pass.clearColor) {
        state.cleared = pass.backgroundColor;
    }
}

void NullDevice::Draw(const DrawCommand& command) {
    if (passes_.empty()) {
        Debug::LogError("GraphicsDevice.Draw: no pass has begun");
        return;
    }
    RecordedDraw draw;
    draw.mesh = command.mesh.get();
    draw.meshName = command.mesh ? command.mesh->name : std::string();
    draw.subMesh = command.subMesh;
    draw.material = command.material;
    if (command.material != nullptr) {
        draw.materialName = command.material->name;
        draw.shader = command.material->shader;
        draw.renderQueue = command.material->renderQueue;
    }
    draw.localToWorld = command.localToWorld;
    passes_.back().draws.push_back(std::move(draw));
}

void NullDevice::EndFrame() {
    // The screen's owner is empty and so counts as expired; without the null test its clear colour
    // would be lost at the end of each frame.
    std::erase_if(targets_, [](const auto& entry) {
        return entry.first != nullptr && entry.second.owner.expired();
    });
}

std::vector<RecordedDraw> NullDevice::draws() const {
    std::vector<RecordedDraw> all;
    for (const RecordedPass& pass : passes_) {
        all.insert(all.end(), pass.draws.begin(), pass.draws.end());
    }
    return all;
}

bool NullDevice::ReadPixels(const RenderTexture* source, const PixelRect& rect, Texture2D& dest,
                            int destX, int destY) {
    // A dead target's entry may share its address with a new one that was never drawn into.
    const auto it = targets_.find(source);
    const bool known = it != targets_.end() && (source == nullptr || !it->second.owner.expired());
    if (source != nullptr && !known) {
        Debug::LogError("ReadPixels: render texture '" + source->name +
                        "' has not been drawn into");
        return false;
    }
    const int width = source ? source->width() : Screen::width();
    const int height = source ? source->height() : Screen::height();
    const ReadRegion region = ClipRead(width, height, rect, dest, destX, destY);
    if (region.source.empty()) {
        return false;
    }
    // Only the screen can be unknown here, when no pass has drawn to it yet.
    const Color32 fill = known ? Color32(it->second.cleared) : Color32();
    const std::vector<Color32> rows(std::size_t(region.source.width) * region.source.height, fill);
    WriteRead(region, rows.data(), dest);
    return true;
}
