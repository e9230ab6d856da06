#pragma once
// The engine's message facility: a platform layer addresses a scene object by name and names the
// operation to run with one text. Components that take such messages implement MessageReceiver.
#include <string>
#include <string_view>

namespace engine {

class GameObject;

class MessageReceiver {
public:
    virtual ~MessageReceiver() = default;
    // False when the component has no operation of that name.
    virtual bool ReceiveMessage(std::string_view method, const std::string& arg) = 0;
};

// Delivers to the components of the first active object of that name (roots first, then each
// root's hierarchy depth first). A missing object or operation is logged as a warning; an
// exception from the operation reaches the caller.
void SendMessage(std::string_view objectName, std::string_view method, const std::string& arg);
// Delivers to the components of that object; false, with a warning logged, when none takes it.
bool SendMessageTo(GameObject& target, std::string_view method, const std::string& arg);

}  // namespace engine
