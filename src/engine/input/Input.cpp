#include "engine/input/Input.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>
#include <string>
#include <unordered_set>

#include "engine/input/KeyNames.h"
#include "engine/runtime/MainThread.h"

namespace engine {
namespace {

constexpr int kMouseButtons = 7;

// What the devices report for one frame.
struct Frame {
    Vector3 mousePosition;
    Vector2 scrollDelta;
    std::unordered_set<KeyCode> held;
    std::unordered_set<KeyCode> down;
    std::unordered_set<KeyCode> up;
    std::vector<Touch> touches;
};

struct State {
    Frame current;  // read this frame
    Frame next;     // set since this frame started
    Gyroscope gyro;
};

State& state() {
    assert(MainThread::IsMainThread());
    static State s;
    return s;
}

KeyCode MouseKey(int button) {
    if (button < 0 || button >= kMouseButtons) throw std::invalid_argument("Invalid mouse button index.");
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
}

KeyCode NamedKey(std::string_view name) {
    if (const auto key = KeyFromName(name)) return *key;
    throw std::invalid_argument(std::string("Input Key named: ").append(name).append(" is unknown"));
}

}  // namespace

Vector3 Input::mousePosition() { return state().current.mousePosition; }
void Input::SetMousePosition(const Vector3& position) { state().next.mousePosition = {position.x, position.y, 0}; }
Vector2 Input::mouseScrollDelta() { return state().current.scrollDelta; }
void Input::SetMouseScrollDelta(const Vector2& delta) { state().next.scrollDelta = delta; }

bool Input::GetMouseButton(int button) { return GetKey(MouseKey(button)); }
bool Input::GetMouseButtonDown(int button) { return GetKeyDown(MouseKey(button)); }
bool Input::GetMouseButtonUp(int button) { return GetKeyUp(MouseKey(button)); }
void Input::SetMouseButton(int button, bool held) { SetKey(MouseKey(button), held); }

bool Input::GetKey(KeyCode key) { return state().current.held.contains(key); }
bool Input::GetKeyDown(KeyCode key) { return state().current.down.contains(key); }
bool Input::GetKeyUp(KeyCode key) { return state().current.up.contains(key); }

bool Input::GetKey(std::string_view name) { return GetKey(NamedKey(name)); }
bool Input::GetKeyDown(std::string_view name) { return GetKeyDown(NamedKey(name)); }
bool Input::GetKeyUp(std::string_view name) { return GetKeyUp(NamedKey(name)); }

void Input::SetKey(KeyCode key, bool held) {
    Frame& next = state().next;
    if (held && next.held.insert(key).second) next.down.insert(key);
    if (!held && next.held.erase(key) > 0) next.up.insert(key);
}

bool Input::anyKey() { return !state().current.held.empty(); }
bool Input::anyKeyDown() { return !state().current.down.empty(); }

int Input::touchCount() { return static_cast<int>(state().current.touches.size()); }

Touch Input::GetTouch(int index) {
    const std::vector<Touch>& touches = state().current.touches;
    if (index < 0 || index >= static_cast<int>(touches.size())) throw std::out_of_range("Index out of bounds.");
    return touches[static_cast<std::size_t>(index)];
}

void Input::SetTouch(const Touch& touch) {
    std::vector<Touch>& touches = state().next.touches;
    const auto same = std::ranges::find(touches, touch.fingerId, &Touch::fingerId);
    if (same != touches.end())
        *same = touch;
    else
        touches.push_back(touch);
}

void Input::ClearTouches() { state().next.touches.clear(); }

Gyroscope& Input::gyro() { return state().gyro; }

void Input::Reset() { state() = State{}; }

void Input::BeginFrame() {
    State& s = state();
    s.current = s.next;
    // What lasts one frame is spent; the frame after sees the fingers that stayed, standing still.
    s.next.down.clear();
    s.next.up.clear();
    s.next.scrollDelta = {};
    std::erase_if(s.next.touches,
                  [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& touch : s.next.touches) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = {};
    }
}

}  // namespace engine
