/*
 * Turns the JSON text of a form description into a tree of ObjectDescription and reads single
 * properties out of it as one kind of value. parseFormDescription parses the text and passes the
 * root to objectOf, which calls itself for each control and has valueOf convert the property
 * values. The readers at the end check a value's kind only when it is asked for, so a property of
 * an unexpected kind gets through parsing and fails there.
 */
#include "FormDescription.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "FormDescriptionError.h"
#include "platform/text/CodePage1252.h"

namespace platform {

// The base class is initialised before the members, so the message is put together while object
// and name still hold their text; only then are they moved from. The problem is worded to run into
// the quoted name: "form description, Form1: a whole number is needed for 'Width'".
FormDescriptionError::FormDescriptionError(std::string object, std::string name,
                                           std::string_view problem)
    : std::runtime_error("form description, " + object + ": " + std::string(problem) + " '" + name +
                         "'"),
      object_(std::move(object)),
      name_(std::move(name)) {}

// Never returns. Callers such as stringEntry rely on that, since they go on to use the value they
// have just checked.
void failDescription(std::string_view object, std::string_view name, std::string_view problem) {
    throw FormDescriptionError(std::string(object), std::string(name), problem);
}

namespace {

// ordered_json keeps the entries in the order written, so the first fault written is the one
// reported.
using Json = nlohmann::ordered_json;

// Converts a JSON value of whatever kind without refusing it; lists and objects are converted
// recursively, and their items may be of mixed kinds.
DescriptionValue valueOf(const Json& json) {
    DescriptionValue value;
    switch (json.type()) {
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float: {
            const double number = json.get<double>();
            // The limit keeps the cast to int below in range. 12 and 12.0 both become the whole
            // number 12, while 2.5 and 2e9 become OtherNumber with wholeNumber left at 0.
            const bool whole = number == std::floor(number) && std::abs(number) <= 1e9;
            value.kind =
                whole ? DescriptionValue::Kind::WholeNumber : DescriptionValue::Kind::OtherNumber;
            value.wholeNumber = whole ? static_cast<int>(number) : 0;
            break;
        }
        case Json::value_t::boolean:
            value.kind = DescriptionValue::Kind::Boolean;
            value.boolean = json.get<bool>();
            break;
        case Json::value_t::string:
            value.kind = DescriptionValue::Kind::Text;
            value.text = codepage1252::fromUtf8(json.get_ref<const std::string&>());
            break;
        case Json::value_t::array:
            value.kind = DescriptionValue::Kind::List;
            for (const Json& item : json) value.items.push_back(valueOf(item));
            break;
        case Json::value_t::object:
            value.kind = DescriptionValue::Kind::Object;
            for (const auto& [name, entry] : json.items()) {
                value.properties.push_back({name, valueOf(entry)});
            }
            break;
        // A JSON null ends up here and keeps the kind Null that a new value starts with, which
        // none of the readers accepts.
        default:
            break;
    }
    return value;
}

std::string stringEntry(const Json& object, const char* key, std::string_view where) {
    const auto found = object.find(key);
    // A missing entry and one of another kind are reported alike; an empty string passes.
    if (found == object.end() || !found->is_string()) {
        failDescription(where, key, "a text is needed for");
    }
    return found->get<std::string>();
}

// An entry that holds an object, or nothing: then it is empty.
const Json& objectEntry(const Json& object, const char* key, std::string_view where) {
    // Static because a reference to it is returned and callers loop over its items after this
    // function has ended.
    static const Json nothing = Json::object();
    const auto found = object.find(key);
    if (found == object.end()) return nothing;
    // Only a missing key counts as empty: an explicit null is an error.
    if (!found->is_object()) failDescription(where, key, "an object is needed for");
    return *found;
}

// Every key of a description object must be one of those known; a misspelt one is an error.
void requireKnownEntries(const Json& object, std::initializer_list<std::string_view> known,
                         std::string_view where) {
    for (const auto& [key, value] : object.items()) {
        if (std::find(known.begin(), known.end(), key) == known.end()) {
            failDescription(where, key, "unknown entry");
        }
    }
}

// Builds the form or one control. Until the object's own name has been read, errors are reported
// under `where`; after that they carry the name, which is why it is read first.
ObjectDescription objectOf(const Json& json, std::string_view where, bool isForm) {
    if (!json.is_object()) failDescription(where, "controls", "an object is needed for each of");
    ObjectDescription object;
    object.name = stringEntry(json, "object", where);
    if (isForm) {
        requireKnownEntries(json, {"object", "class", "properties", "events", "controls"},
                            object.name);
    } else {
        // A control may not have "controls" of its own, so the recursion below goes one level deep
        // and a nested list is reported as an unknown entry.
        requireKnownEntries(json, {"object", "class", "properties", "events"}, object.name);
    }
    object.className = stringEntry(json, "class", object.name);
    for (const auto& [name, value] : objectEntry(json, "properties", object.name).items()) {
        object.properties.push_back({name, valueOf(value)});
    }
    for (const auto& [name, handler] : objectEntry(json, "events", object.name).items()) {
        if (!handler.is_string()) failDescription(object.name, name, "a handler must be named by");
        object.events.push_back({name, handler.get<std::string>()});
    }
    if (isForm) {
        const auto controls = json.find("controls");
        // Without this entry the form simply has no controls; an entry that isn't an array, null
        // included, is an error.
        if (controls != json.end()) {
            if (!controls->is_array()) {
                failDescription(object.name, "controls", "a list is needed for");
            }
            for (const Json& control : *controls) {
                object.controls.push_back(objectOf(control, object.name, false));
            }
        }
    }
    return object;
}

[[noreturn]] void wrongKind(std::string_view object, const DescriptionProperty& property,
                            std::string_view kind) {
    failDescription(object, property.name, std::string(kind) + " is needed for");
}

}  // namespace

ObjectDescription parseFormDescription(std::string_view json, std::string_view formClass) {
    Json document;
    try {
        document = Json::parse(json);
    } catch (const Json::parse_error& error) {
        // The parser's own message takes the place of the name, and the form class that of the
        // object, as no object name is known yet.
        failDescription(formClass, error.what(), "malformed JSON:");
    }
    if (!document.is_object())
        failDescription(formClass, "the whole", "a JSON object is needed as");
    return objectOf(document, formClass, true);
}

// Refuses fractions and numbers beyond 1e9 in size as well, since valueOf marks those as
// OtherNumber.
int wholeNumberOf(std::string_view object, const DescriptionProperty& property) {
    if (property.value.kind != DescriptionValue::Kind::WholeNumber) {
        wrongKind(object, property, "a whole number");
    }
    return property.value.wholeNumber;
}

Text textOf(std::string_view object, const DescriptionProperty& property) {
    if (property.value.kind != DescriptionValue::Kind::Text) wrongKind(object, property, "a text");
    return property.value.text;
}

bool booleanOf(std::string_view object, const DescriptionProperty& property) {
    if (property.value.kind != DescriptionValue::Kind::Boolean) {
        wrongKind(object, property, "true or false");
    }
    return property.value.boolean;
}

std::vector<Text> textsOf(std::string_view object, const DescriptionProperty& property) {
    if (property.value.kind != DescriptionValue::Kind::List) {
        wrongKind(object, property, "a list of texts");
    }
    std::vector<Text> texts;
    // One item that isn't a text rejects the whole list, and the error names the property rather
    // than the item. An empty list gives an empty vector.
    for (const DescriptionValue& item : property.value.items) {
        if (item.kind != DescriptionValue::Kind::Text)
            wrongKind(object, property, "a list of texts");
        texts.push_back(item.text);
    }
    return texts;
}

// The result refers into the property passed in, so that property must outlive its use; a
// temporary would leave it dangling.
const std::vector<DescriptionProperty>& propertiesOf(std::string_view object,
                                                     const DescriptionProperty& property) {
    if (property.value.kind != DescriptionValue::Kind::Object) {
        wrongKind(object, property, "an object");
    }
    return property.value.properties;
}

}  // namespace platform
