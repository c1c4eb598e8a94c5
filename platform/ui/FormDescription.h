#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/text/Text.h"

namespace platform {

struct DescriptionProperty;

// A value of the form description, in the order the description writes it. Texts are turned
// into code page 1252 as they are read.
struct DescriptionValue {
    enum class Kind { WholeNumber, OtherNumber, Boolean, Text, List, Object, Null };
    Kind kind = Kind::Null;
    int wholeNumber = 0;
    bool boolean = false;
    Text text;
    std::vector<DescriptionValue> items;
    std::vector<DescriptionProperty> properties;
};

struct DescriptionProperty {
    std::string name;
    DescriptionValue value;
};

// An event entry: the event's name and the name of the handler it is bound to.
struct DescriptionEvent {
    std::string name;
    std::string handler;
};

// The form, or one of its controls: its object name, its class, its properties and events;
// the form also lists its controls.
struct ObjectDescription {
    std::string name;
    std::string className;
    std::vector<DescriptionProperty> properties;
    std::vector<DescriptionEvent> events;
    std::vector<ObjectDescription> controls;
};

// Reads a form description written as JSON:
//   {"object": "Form1", "class": "TForm1", "properties": {...}, "events": {"OnCreate": "..."},
//    "controls": [{"object": ..., "class": ..., "properties": {...}, "events": {...}}, ...]}
// Throws FormDescriptionError for malformed JSON, an entry that isn't one of these, or an
// entry of the wrong kind. What the names mean is for the form to check.
ObjectDescription parseFormDescription(std::string_view json, std::string_view formClass);

// A property's value read as one kind. Each throws FormDescriptionError, naming the object and
// the property, when the value is of another kind.
int wholeNumberOf(std::string_view object, const DescriptionProperty& property);
Text textOf(std::string_view object, const DescriptionProperty& property);
bool booleanOf(std::string_view object, const DescriptionProperty& property);
std::vector<Text> textsOf(std::string_view object, const DescriptionProperty& property);
const std::vector<DescriptionProperty>& propertiesOf(std::string_view object,
                                                     const DescriptionProperty& property);

}  // namespace platform
