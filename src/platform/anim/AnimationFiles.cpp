#include "platform/anim/AnimationFiles.h"

#include "platform/io/File.h"
#include "platform/io/Resources.h"
#include "platform/log/Debug.h"
#include "platform/scene/SceneFileDocument.h"
#include "platform/scene/SceneFileValues.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <map>
#include <optional>

namespace {

// The transparent comparison lets find take a string_view without building a string first.
template <class T>
using Cache = std::map<std::string, std::shared_ptr<T>, std::less<>>;

// Created on first use. The cache shares ownership, so a loaded clip stays alive until ClearCache
// even when no object uses it.
Cache<AnimationClip>& ClipCache() {
    static Cache<AnimationClip> cache;
    return cache;
}

Cache<AnimatorController>& ControllerCache() {
    static Cache<AnimatorController> cache;
    return cache;
}

// Reads attributes and children of one file, recording every fault on the document.
class FileReader {
public:
    explicit FileReader(SceneFileDocument& document) : doc_(document) {}

    // Counts only the errors added since this reader was made.
    bool Failed() const { return doc_.errorCount() > errorsBefore_; }

    // Reports attributes outside the allowed ones.
    void Allow(pugi::xml_node node, std::initializer_list<std::string_view> names) {
        // Attribute names must match exactly, including case. Each stranger gets its own error, so
        // a misspelled optional attribute fails the file instead of quietly leaving its default in
        // place.
        for (pugi::xml_attribute a : node.attributes()) {
            if (std::find(names.begin(), names.end(), std::string_view(a.name())) == names.end()) {
                doc_.Error(a, "unknown attribute '" + std::string(a.name()) + "' on <" +
                                  node.name() + ">");
            }
        }
    }

    void UnknownElement(pugi::xml_node node) {
        doc_.Error(node, "unknown element <" + std::string(node.name()) + ">");
    }

    std::string Required(pugi::xml_node node, const char* name) {
        pugi::xml_attribute a = node.attribute(name);
        // An attribute written with an empty value counts as missing. The empty string returned
        // lets the caller carry on, while the recorded error makes the file fail in the end.
        if (a.empty() || *a.value() == '\0') {
            doc_.Error(node, "<" + std::string(node.name()) + "> needs " + name);
            return {};
        }
        return a.value();
    }

    std::optional<float> Float(pugi::xml_node node, const char* name) {
        pugi::xml_attribute a = node.attribute(name);
        // A missing attribute gives no value and no error, a malformed one no value and an error.
        // Callers can therefore use a fallback in both cases and still have the second reported.
        if (a.empty()) {
            return std::nullopt;
        }
        auto v = SceneFileValues::ParseFloat(a.value());
        // Infinity and NaN are refused even if they parse, as they would spoil the time
        // comparisons and the curves.
        if (!v || !std::isfinite(*v)) {
            Bad(a, "a number");
            return std::nullopt;
        }
        return v;
    }
    float Float(pugi::xml_node node, const char* name, float fallback) {
        return Float(node, name).value_or(fallback);
    }
    int Int(pugi::xml_node node, const char* name, int fallback) {
        pugi::xml_attribute a = node.attribute(name);
        if (a.empty()) {
            return fallback;
        }
        auto v = SceneFileValues::ParseInt(a.value());
        // The fallback after a bad number only keeps the reading going; the error already rules
        // the file out.
        if (!v) {
            Bad(a, "an integer");
        }
        return v.value_or(fallback);
    }
    bool Flag(pugi::xml_node node, const char* name, bool fallback) {
        pugi::xml_attribute a = node.attribute(name);
        if (a.empty()) {
            return fallback;
        }
        auto v = SceneFileValues::ParseFlag(a.value());
        if (!v) {
            Bad(a, "a flag (1 or 0)");
        }
        return v.value_or(fallback);
    }

    void Bad(pugi::xml_attribute a, const std::string& expected) {
        doc_.Error(a, std::string(a.name()) + " '" + a.value() + "' is not " + expected);
    }
    void Error(pugi::xml_node node, std::string reason) { doc_.Error(node, std::move(reason)); }

private:
    SceneFileDocument& doc_;
    // Initialised from doc_, so doc_ must stay declared above it: members are set up in the order
    // of their declaration.
    std::size_t errorsBefore_ = doc_.errorCount();
};

// Every error goes to the log, but the caller's string takes just the first one. The result is
// true when there were none, and then the string is left as it was.
bool ReportErrors(const std::vector<SceneFileError>& errors, std::string* error) {
    for (const SceneFileError& e : errors) {
        Debug::LogError(e.ToString());
    }
    if (!errors.empty() && error != nullptr) {
        *error = errors.front().ToString();
    }
    return errors.empty();
}

// ---- clips ----

AnimationCurve ReadCurve(FileReader& r, pugi::xml_node node) {
    std::vector<Keyframe> keys;
    // Run in step with keys, one entry for each key, to tell a tangent written as 0 from one left
    // out.
    std::vector<bool> givenIn, givenOut;
    for (pugi::xml_node key : node.children()) {
        if (key.type() != pugi::node_element) {
            continue;
        }
        if (std::string_view(key.name()) != "key") {
            r.UnknownElement(key);
            continue;
        }
        r.Allow(key, {"time", "value", "in", "out"});
        Keyframe k;
        auto time = r.Float(key, "time");
        auto value = r.Float(key, "value");
        // Tests for the attributes themselves and not the parsed values, because Float has already
        // reported a malformed number and a second error would mislead.
        if (!key.attribute("time") || !key.attribute("value")) {
            r.Error(key, "<key> needs time and value");
        }
        // Equal times are refused too: after keys at 0 and 0.5, another at 0.5 is an error. A time
        // that could not be read is left out of the check.
        if (!keys.empty() && time && *time <= keys.back().time) {
            r.Error(key, "key times must increase");
        }
        k.time = time.value_or(0.0f);
        k.value = value.value_or(0.0f);
        auto in = r.Float(key, "in");
        auto out = r.Float(key, "out");
        k.inTangent = in.value_or(0.0f);
        k.outTangent = out.value_or(0.0f);
        givenIn.push_back(in.has_value());
        givenOut.push_back(out.has_value());
        keys.push_back(k);
    }
    if (keys.empty()) {
        // Reading goes on with an empty curve, so ReadClip has to test for keys before it takes
        // the last one.
        r.Error(node, "<curve> has no keys");
    }
    // Must come before the keys are moved into the curve, and needs both flag lists as long as
    // keys.
    AnimationCurve::SlopeMissingTangents(keys, givenIn, givenOut);
    return AnimationCurve(std::move(keys));
}

Argument ReadArgument(FileReader& r, pugi::xml_node node) {
    // The kind decides which one of the four value attributes is read; the others are allowed but
    // ignored. With the kind given and its value missing, the argument is 0, an empty string or
    // false.
    const std::string_view kind = node.attribute("argument").value();
    if (kind.empty()) {
        return {};
    }
    if (kind == "int") {
        return r.Int(node, "intArgument", 0);
    }
    if (kind == "float") {
        return r.Float(node, "floatArgument", 0.0f);
    }
    if (kind == "string") {
        return std::string(node.attribute("stringArgument").value());
    }
    if (kind == "bool") {
        return r.Flag(node, "boolArgument", false);
    }
    r.Bad(node.attribute("argument"), "an argument kind (int, float, string, bool)");
    return {};
}

std::shared_ptr<AnimationClip> ReadClip(FileReader& r, pugi::xml_node root) {
    auto clip = std::make_shared<AnimationClip>();
    // The one early way out: under a wrong root the children would only give errors that don't
    // help. Past this point faults are collected and judged at the end.
    if (std::string_view(root.name()) != "clip") {
        r.Error(root, "the root element must be <clip>");
        return nullptr;
    }
    r.Allow(root, {"name", "length", "loop"});
    clip->name = root.attribute("name").value();
    clip->loop = r.Flag(root, "loop", false);
    // Largest time of a last key over the curves, used when the file gives no length. Curves
    // ending at 0.5 and 1.25 make a clip of 1.25 seconds, while a written length of 2 holds the
    // last pose until 2. Events don't count, so a clip of events alone needs its length written.
    float lastKey = 0.0f;
    for (pugi::xml_node node : root.children()) {
        if (node.type() != pugi::node_element) {
            continue;
        }
        const std::string_view kind = node.name();
        if (kind == "curve") {
            r.Allow(node, {"path", "type", "property"});
            CurveBinding binding;
            binding.path = node.attribute("path").value();
            binding.type = node.attribute("type").value();
            binding.property = r.Required(node, "property");
            binding.curve = ReadCurve(r, node);
            // An empty curve has no last key to take.
            if (binding.curve.length() > 0) {
                lastKey = std::max(lastKey, binding.curve.keys().back().time);
            }
            clip->curves.push_back(std::move(binding));
        } else if (kind == "event") {
            r.Allow(node, {"time", "function", "argument", "intArgument", "floatArgument",
                           "stringArgument", "boolArgument"});
            AnimationEvent event;
            event.time = r.Float(node, "time", 0.0f);
            event.functionName = r.Required(node, "function");
            event.argument = ReadArgument(r, node);
            clip->events.push_back(std::move(event));
        } else {
            r.UnknownElement(node);
        }
    }
    clip->length = r.Float(root, "length", lastKey);
    if (clip->length < 0.0f) {
        r.Error(root, "length must not be negative");
    }
    // FireEvents sends in list order and FireEventsBackward in reverse, so both rely on this sort.
    // It is stable, so events at the same time keep the order of the file.
    std::stable_sort(
        clip->events.begin(), clip->events.end(),
        [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    return r.Failed() ? nullptr : clip;
}

// ---- controllers ----

std::optional<AnimatorParameterType> ParameterType(std::string_view text) {
    // The words are matched with their case, so "Float" is refused here, while condition modes are
    // written with capitals.
    if (text == "float")
        return AnimatorParameterType::Float;
    if (text == "int")
        return AnimatorParameterType::Int;
    if (text == "bool")
        return AnimatorParameterType::Bool;
    if (text == "trigger")
        return AnimatorParameterType::Trigger;
    return std::nullopt;
}

std::optional<AnimatorCondition::Mode> ConditionMode(std::string_view text) {
    using Mode = AnimatorCondition::Mode;
    if (text == "If")
        return Mode::If;
    if (text == "IfNot")
        return Mode::IfNot;
    if (text == "Greater")
        return Mode::Greater;
    if (text == "Less")
        return Mode::Less;
    if (text == "Equals")
        return Mode::Equals;
    if (text == "NotEqual")
        return Mode::NotEqual;
    return std::nullopt;
}

void ReadParameters(FileReader& r, pugi::xml_node node, AnimatorController& controller) {
    for (pugi::xml_node p : node.children()) {
        if (p.type() != pugi::node_element) {
            continue;
        }
        if (std::string_view(p.name()) != "parameter") {
            r.UnknownElement(p);
            continue;
        }
        r.Allow(p, {"name", "type", "default"});
        AnimatorParameter parameter;
        parameter.name = r.Required(p, "name");
        const auto type = ParameterType(p.attribute("type").value());
        // The parameter is left out, so conditions that name it are reported as well. The first
        // error in the log is then the one to mend.
        if (!type) {
            r.Error(p, "parameter type '" + std::string(p.attribute("type").value()) +
                           "' is not float, int, bool or trigger");
            continue;
        }
        parameter.type = *type;
        // The default is parsed by the parameter's type: "0.5" suits a float but is an error for
        // an int. Bool and trigger share the flag.
        if (*type == AnimatorParameterType::Float) {
            parameter.defaultFloat = r.Float(p, "default", 0.0f);
        } else if (*type == AnimatorParameterType::Int) {
            parameter.defaultInt = r.Int(p, "default", 0);
        } else {
            parameter.defaultBool = r.Flag(p, "default", false);
        }
        controller.parameters.push_back(std::move(parameter));
    }
}

// Returns the first match or null. The pointer leads into the controller's parameter list and
// would not outlast its growth.
const AnimatorParameter* FindParameter(const AnimatorController& c, std::string_view name) {
    for (const AnimatorParameter& p : c.parameters) {
        if (p.name == name) {
            return &p;
        }
    }
    return nullptr;
}

// Transitions name their destination; it is looked up once all states of the layer are read.
struct PendingTransition {
    pugi::xml_node node;
    // The list and an index are kept instead of a pointer to the transition, because the list may
    // move its elements as it grows. The list object itself has to stay where it is until the
    // destinations are filled in.
    std::vector<AnimatorTransition>* list;
    std::size_t index;
};

AnimatorTransition ReadTransition(FileReader& r, pugi::xml_node node,
                                  const AnimatorController& controller) {
    r.Allow(node, {"to", "exitTime", "duration"});
    AnimatorTransition t;
    // Called for its error alone; ReadLayer reads the name again from the node once it can look up
    // the state.
    r.Required(node, "to");
    // An exit time of 0 differs from none at all, so the flag is set whenever the attribute holds
    // a valid number.
    if (auto exit = r.Float(node, "exitTime")) {
        t.hasExitTime = true;
        t.exitTime = *exit;
    }
    // A negative duration is taken as 0 without an error.
    t.duration = std::max(0.0f, r.Float(node, "duration", 0.0f));
    for (pugi::xml_node c : node.children()) {
        if (c.type() != pugi::node_element) {
            continue;
        }
        if (std::string_view(c.name()) != "condition") {
            r.UnknownElement(c);
            continue;
        }
        r.Allow(c, {"parameter", "mode", "threshold"});
        AnimatorCondition condition;
        condition.parameter = r.Required(c, "parameter");
        const auto mode = ConditionMode(c.attribute("mode").value());
        if (!mode) {
            r.Error(c, "condition mode '" + std::string(c.attribute("mode").value()) +
                           "' is not If, IfNot, Greater, Less, Equals or NotEqual");
        }
        // Any mode would do after an error, since the controller is dropped; this one just keeps
        // the condition complete.
        condition.mode = mode.value_or(AnimatorCondition::Mode::If);
        condition.threshold = r.Float(c, "threshold", 0.0f);
        // An empty name has been reported by Required, so it isn't reported again as unknown.
        if (!condition.parameter.empty() &&
            FindParameter(controller, condition.parameter) == nullptr) {
            r.Error(c, "unknown parameter '" + condition.parameter + "'");
        }
        t.conditions.push_back(std::move(condition));
    }
    return t;
}

void ReadTransitions(FileReader& r, pugi::xml_node node, const AnimatorController& controller,
                     std::vector<AnimatorTransition>& list,
                     std::vector<PendingTransition>& pending) {
    for (pugi::xml_node t : node.children()) {
        if (t.type() != pugi::node_element) {
            continue;
        }
        if (std::string_view(t.name()) != "transition") {
            r.UnknownElement(t);
            continue;
        }
        list.push_back(ReadTransition(r, t, controller));
        // The index is that of the transition just added, so the two pushes must stay in this
        // order.
        pending.push_back({t, &list, list.size() - 1});
    }
}

std::shared_ptr<const AnimationClip> StateClip(FileReader& r, pugi::xml_node node) {
    const std::string path = node.attribute("clip").value();
    // A state may have no clip. This null is not an error, unlike the one from a clip that fails
    // to load.
    if (path.empty()) {
        return nullptr;
    }
    std::string reason;
    // Goes through the clip cache, so states naming the same path share one clip object, also
    // across controllers.
    auto clip = AnimationFiles::LoadClip(path, &reason);
    if (clip == nullptr) {
        // One clip that fails to load makes the whole controller fail.
        r.Error(node, "clip '" + path + "' can't be loaded");
    }
    return clip;
}

// Gives the first state of that name or -1, which callers must test before using it as an index.
int StateIndex(const AnimatorLayer& layer, std::string_view name) {
    for (std::size_t i = 0; i < layer.states.size(); ++i) {
        if (layer.states[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

AnimatorLayer ReadLayer(FileReader& r, pugi::xml_node node, const AnimatorController& controller) {
    r.Allow(node, {"name", "weight", "default"});
    AnimatorLayer layer;
    layer.name = r.Required(node, "name");
    layer.defaultWeight = r.Float(node, "weight", 1.0f);
    std::vector<PendingTransition> pending;
    // States first, so a transition can name a state written after it.
    for (pugi::xml_node s : node.children("state")) {
        r.Allow(s, {"name", "clip", "speed"});
        AnimatorState state;
        state.name = r.Required(s, "name");
        // Checked before the state is added, so it is compared with the earlier ones and not with
        // itself.
        if (StateIndex(layer, state.name) >= 0) {
            r.Error(s, "state '" + state.name + "' is defined twice");
        }
        state.clip = StateClip(r, s);
        state.speed = r.Float(s, "speed", 1.0f);
        layer.states.push_back(std::move(state));
    }
    // Both loops meet the state elements in document order, so this counter finds the state made
    // from each one. A state skipped in the loop above would shift every later state's transitions
    // onto the wrong one.
    std::size_t index = 0;
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element) {
            continue;
        }
        const std::string_view kind = child.name();
        if (kind == "state") {
            // The address of this list goes into pending, so layer.states must not grow from here
            // until the destinations are set.
            ReadTransitions(r, child, controller, layer.states[index++].transitions, pending);
        } else if (kind == "anyState") {
            r.Allow(child, {});
            ReadTransitions(r, child, controller, layer.anyStateTransitions, pending);
        } else {
            r.UnknownElement(child);
        }
    }
    // Done before the layer is returned, while the list addresses still hold. For states Idle,
    // Walk and Run, a transition to "Run" gets destination 2.
    for (const PendingTransition& p : pending) {
        const std::string to = p.node.attribute("to").value();
        const int destination = StateIndex(layer, to);
        // An empty name gives -1 as well but has been reported when the transition was read.
        if (!to.empty() && destination < 0) {
            r.Error(p.node, "no state '" + to + "' in layer '" + layer.name + "'");
        }
        (*p.list)[p.index].destination = destination;
    }
    if (layer.states.empty()) {
        r.Error(node, "layer '" + layer.name + "' has no states");
    }
    const std::string defaultState = node.attribute("default").value();
    // Without the attribute the layer keeps the default state that AnimatorLayer sets itself.
    if (!defaultState.empty()) {
        layer.defaultState = StateIndex(layer, defaultState);
        if (layer.defaultState < 0) {
            r.Error(node, "no default state '" + defaultState + "' in layer '" + layer.name + "'");
            // Puts a valid-looking index in place of -1 for the rest of the reading; the error
            // still drops the controller.
            layer.defaultState = 0;
        }
    }
    return layer;
}

std::shared_ptr<AnimatorController> ReadController(FileReader& r, pugi::xml_node root) {
    if (std::string_view(root.name()) != "controller") {
        r.Error(root, "the root element must be <controller>");
        return nullptr;
    }
    r.Allow(root, {"name"});
    auto controller = std::make_shared<AnimatorController>();
    controller->name = root.attribute("name").value();
    // Parameters first, so conditions can be checked against them wherever they are written.
    for (pugi::xml_node p : root.children("parameters")) {
        r.Allow(p, {});
        ReadParameters(r, p, *controller);
    }
    // The parameters elements are passed over here because the loop above has read them. Layers
    // are added in file order.
    for (pugi::xml_node node : root.children()) {
        if (node.type() != pugi::node_element) {
            continue;
        }
        const std::string_view kind = node.name();
        if (kind == "layer") {
            controller->layers.push_back(ReadLayer(r, node, *controller));
        } else if (kind != "parameters") {
            r.UnknownElement(node);
        }
    }
    if (controller->layers.empty()) {
        r.Error(root, "the controller has no layers");
    }
    return r.Failed() ? nullptr : controller;
}

// Runs one reader over one text and returns its result only if no error was recorded. `read` is
// ReadClip or ReadController, and its result may be null.
template <class T, class Read>
std::shared_ptr<T> Parse(std::string text, const std::string& fileName, std::string* error,
                         Read read) {
    std::vector<SceneFileError> errors;
    std::shared_ptr<T> result;
    {
        // The document adds its errors to the list outside this block. If building it already
        // recorded one, the reader isn't run and the result stays null.
        SceneFileDocument document(fileName, std::move(text), errors);
        if (errors.empty()) {
            FileReader reader(document);
            result = read(reader, document.root());
        }
    }
    return ReportErrors(errors, error) ? result : nullptr;
}

// Finds a file by its path without extension, parses it and keeps the result. The key is the path
// as written, so two spellings of one file give two objects.
template <class T, class ParseText>
std::shared_ptr<T> Load(Cache<T>& cache, std::string_view path, const char* extension,
                        const char* what, std::string* error, ParseText parse) {
    // A hit returns the same object as before, so a change made through it shows everywhere it is
    // used. The error string isn't touched.
    if (auto it = cache.find(path); it != cache.end()) {
        return it->second;
    }
    const auto file = Resources::Resolve(path, {extension});
    std::optional<std::string> text;
    // Stands when the path resolves to no file; a failed read can put its own reason here.
    std::string reason = "not found";
    if (file) {
        text = File::ReadAllText(*file, &reason);
    }
    if (!text) {
        const std::string message =
            std::string(what) + " '" + std::string(path) + "' can't be read: " + reason;
        Debug::LogError(message);
        if (error != nullptr) {
            *error = message;
        }
        return nullptr;
    }
    auto loaded = parse(std::move(*text), *file, error);
    // Failures aren't kept, so the next call tries the file again and logs its errors again.
    if (loaded != nullptr) {
        cache.emplace(std::string(path), loaded);
    }
    return loaded;
}

} // namespace

// Parses text directly without the cache, so each call gives a new clip. The file name serves for
// messages and for naming an unnamed clip.
std::shared_ptr<AnimationClip>
AnimationFiles::ParseClip(std::string text, const std::string& fileName, std::string* error) {
    auto clip = Parse<AnimationClip>(std::move(text), fileName, error, &ReadClip);
    if (clip != nullptr && clip->name.empty()) {
        // Unnamed clips take the file's name: "Animations/Fade.anim.xml" is "Fade".
        std::string base = fileName.substr(fileName.find_last_of('/') + 1);
        // Cut at the first dot, so "Walk.fast.anim.xml" becomes "Walk". Without a slash, npos + 1
        // wraps to 0 and the whole name is used; without a dot nothing is cut. Animation finds
        // clips by this name.
        clip->name = base.substr(0, base.find('.'));
    }
    return clip;
}

// Unlike a clip, a controller without a name keeps an empty one.
std::shared_ptr<AnimatorController>
AnimationFiles::ParseController(std::string text, const std::string& fileName, std::string* error) {
    return Parse<AnimatorController>(std::move(text), fileName, error, &ReadController);
}

// ParseClip names the clip before Load stores it, so cached clips have their final name.
std::shared_ptr<AnimationClip> AnimationFiles::LoadClip(std::string_view path, std::string* error) {
    return Load(ClipCache(), path, ".anim.xml", "animation clip", error, &ParseClip);
}

std::shared_ptr<AnimatorController> AnimationFiles::LoadController(std::string_view path,
                                                                   std::string* error) {
    return Load(ControllerCache(), path, ".controller.xml", "animator controller", error,
                &ParseController);
}

// Objects that still hold a clip or controller keep it alive. A later load reads the file again
// and gives a different object, which Animation treats as a new clip with a fresh state, since it
// compares pointers.
void AnimationFiles::ClearCache() {
    ClipCache().clear();
    ControllerCache().clear();
}
