#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "TObject.h"

namespace platform {

class TControl;
class TForm;

// What a form class publishes, by name: its controls as fields and its event handlers as
// methods `void Name(TObject* Sender)`. The form description's loader binds through this table
// alone, so a name that isn't in it fails loudly.
struct PublishedMembers {
    struct Field {
        std::string name;
        // Stores the control in the field; false when the field holds another class of control.
        std::function<bool(TForm& form, TControl& control)> assign;
        std::function<bool(const TForm& form)> isAssigned;
    };
    struct Method {
        std::string name;
        std::function<void(TForm& form, TObject* sender)> call;
    };

    std::string className;
    std::vector<Field> fields;
    std::vector<Method> methods;

    const Field* field(std::string_view name) const { return find(fields, name); }
    const Method* method(std::string_view name) const { return find(methods, name); }

  private:
    template <class Member>
    static const Member* find(const std::vector<Member>& members, std::string_view name) {
        const auto found =
            std::find_if(members.begin(), members.end(),
                         [name](const Member& member) { return member.name == name; });
        return found == members.end() ? nullptr : &*found;
    }
};

// The rows of a form class's table: Publish<TForm1>::field("edttext", &TForm1::edttext).
template <class Form>
struct Publish {
    template <class Control>
    static PublishedMembers::Field field(std::string name, Control* Form::*member) {
        static_assert(std::is_base_of_v<TControl, Control>, "a published field holds a control");
        return {std::move(name),
                [member](TForm& form, TControl& control) {
                    auto* typed = dynamic_cast<Control*>(&control);
                    if (typed == nullptr) return false;
                    static_cast<Form&>(form).*member = typed;
                    return true;
                },
                [member](const TForm& form) {
                    return static_cast<const Form&>(form).*member != nullptr;
                }};
    }

    static PublishedMembers::Method method(std::string name, void (Form::*handler)(TObject*)) {
        return {std::move(name), [handler](TForm& form, TObject* sender) {
                    (static_cast<Form&>(form).*handler)(sender);
                }};
    }
};

}  // namespace platform
