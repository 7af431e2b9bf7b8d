/*
 * Turns records into XML text and back through templates. ReadDocument parses the text and runs a
 * Reader over the root element; WriteDocument runs a Writer over a new root and saves the tree.
 * Nested records and list items get an inner Reader or Writer on their own node. One error string
 * is shared by reference down that chain and must start empty, since empty means success. After
 * the first error the Reader skips its remaining fields, and both document functions return
 * nothing instead of a partial result.
 */
#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "game/data/xml/XmlValue.h"

// The one XML mapping shared by the catalogues and the profile. A record lists its fields once,
// in document order, in a member template `Fields(v)`:
//
//     template <class V> void Fields(V& v) {
//         v.Attribute("Level", Level);
//         v.Element("Power", Power);
//         v.List("Tiers", "TrophyTier", Tiers);
//     }
//
// and `Reader` and `Writer` walk that list. Readers match names in any order, ignore names they
// do not know, keep the first of repeated scalars, and leave absent fields at their defaults.
// A value that does not read is an error naming where it was.
namespace Gorsefield::Xml {

// True for types that ValueText can parse from a string. It decides whether a field is read and
// written as plain text or as a nested record.
template <class T>
concept Scalar = requires(std::string_view text, T& value) {
    { ValueText<T>::Parse(text, value) } -> std::same_as<bool>;
};

// How a record lists its fields; types that cannot carry a member get a specialisation.
template <class T>
struct Record {
    // The general case hands the visitor to the record's own member template, so one field list
    // serves reading and writing.
    template <class V>
    static void Fields(V& v, T& record) {
        record.Fields(v);
    }
};

// Colours are four float channels as child elements r, g, b, a.
template <>
struct Record<Engine::Color> {
    template <class V>
    static void Fields(V& v, Engine::Color& c) {
        v.Element("r", c.r);
        v.Element("g", c.g);
        v.Element("b", c.b);
        v.Element("a", c.a);
    }
};

// Fills one record from one node. The parent pointer and index serve only to describe the place of
// an error; a parent lives on the stack of the call that made the inner reader, so it outlives it.
class Reader {
public:
    Reader(pugi::xml_node node, std::string& error, const Reader* parent = nullptr, int index = -1)
        : _node(node), _error(error), _parent(parent), _index(index) {}

    // The shared string is also the status, so a failure in an inner reader stops the outer ones
    // too.
    bool Ok() const { return _error.empty(); }

    template <class T>
    void Attribute(const char* name, T& value) {
        if (!Ok()) return;
        const pugi::xml_attribute attribute = _node.attribute(name);
        if (!attribute) return;
        // An optional string is tested first because it distinguishes absent from present: a
        // missing attribute has already returned above and left the value alone.
        if constexpr (IsOptionalString<T>) {
            if (!IsXmlText(attribute.value())) {
                Fail(std::string("@") + name, attribute.value(), "text XML allows");
                return;
            }
            value = std::string(attribute.value());
        } else {
            static_assert(Scalar<T>, "attributes hold scalar values");
            if (!ValueText<T>::Parse(attribute.value(), value))
                Fail(std::string("@") + name, attribute.value(), ValueText<T>::Kind);
        }
    }

    template <class T>
    void Element(const char* name, T& value) {
        if (!Ok()) return;
        const pugi::xml_node child = _node.child(name);
        if (!child) return;
        if constexpr (IsOptionalString<T>) {
            std::string text;
            if (!ElementText(child, name, text)) return;
            if (!IsXmlText(text)) {
                Fail(name, text, "text XML allows");
                return;
            }
            value = std::move(text);
        } else if constexpr (Scalar<T>) {
            std::string text;
            if (!ElementText(child, name, text)) return;
            if (!ValueText<T>::Parse(text, value)) Fail(name, text, ValueText<T>::Kind);
        } else {
            // Any type that is neither an optional string nor a scalar is taken as a nested
            // record. Passing `this` as parent puts this element into the error path.
            Reader inner(child, _error, this);
            Record<T>::Fields(inner, value);
        }
    }

    // Items of every wrapper with this name, in document order.
    template <class T>
    void List(const char* wrapper, const char* item, std::vector<T>& list) {
        // Items are added to whatever the list already holds. An item whose fields failed is still
        // added, but the error makes ReadDocument drop the whole value.
        ForEachItem(wrapper, item, [&](pugi::xml_node node, int index) {
            T entry{};
            Reader inner(node, _error, this, index);
            Record<T>::Fields(inner, entry);
            list.push_back(std::move(entry));
        });
    }

    // The same for lists of shared records: each item gets a newly made object, so no entry read
    // here is null.
    template <class T>
    void List(const char* wrapper, const char* item, std::vector<std::shared_ptr<T>>& list) {
        ForEachItem(wrapper, item, [&](pugi::xml_node node, int index) {
            auto entry = std::make_shared<T>();
            Reader inner(node, _error, this, index);
            Record<T>::Fields(inner, *entry);
            list.push_back(std::move(entry));
        });
    }

private:
    template <class T>
    static constexpr bool IsOptionalString = std::is_same_v<T, std::optional<std::string>>;

    // Shared loop of both List forms. It stops at the first error, and a missing wrapper simply
    // yields no items.
    template <class F>
    void ForEachItem(const char* wrapper, const char* item, F&& read) {
        // The index runs on across repeated wrappers: with two items in the first, the first item
        // of the second is number 2.
        int index = 0;
        for (pugi::xml_node w = _node.child(wrapper); w && Ok(); w = w.next_sibling(wrapper)) {
            for (pugi::xml_node n = w.child(item); n && Ok(); n = n.next_sibling(item))
                read(n, index++);
        }
    }

    bool ElementText(pugi::xml_node element, const char* name, std::string& text);
    void Fail(const std::string& field, std::string_view value, const char* expected);
    std::string Path() const;

    pugi::xml_node _node;
    // Owned by the caller and shared with all inner readers.
    std::string& _error;
    const Reader* _parent;
    // Position among the list items, or -1 for a root or a plain nested record.
    int _index;
};

// Appends one record's fields to one node in the order they are listed. It carries on after an
// error; WriteDocument then discards the tree.
class Writer {
public:
    Writer(pugi::xml_node node, std::string& error) : _node(node), _error(error) {}

    template <class T>
    void Attribute(const char* name, const T& value) {
        if constexpr (std::is_same_v<T, std::optional<std::string>>) {
            // An empty optional writes no attribute at all, matching the reader, which leaves an
            // absent one at its default.
            if (value) _node.append_attribute(name).set_value(XmlSafeText(*value, false).c_str());
        } else {
            _node.append_attribute(name).set_value(Format(name, value).c_str());
        }
    }

    template <class T>
    void Element(const char* name, const T& value) {
        if constexpr (std::is_same_v<T, std::optional<std::string>>) {
            if (!value) return;
            pugi::xml_node child = _node.append_child(name);
            // A present but empty string leaves an empty element, while an absent one leaves none,
            // so the two stay distinct in the file.
            if (!value->empty()) child.text().set(XmlSafeText(*value, true).c_str());
        } else if constexpr (Scalar<T>) {
            _node.append_child(name).text().set(Format(name, value).c_str());
        } else {
            Writer inner(_node.append_child(name), _error);
            // Fields takes a non-const record because the Reader uses the same list to assign. The
            // cast relies on Fields doing nothing but pass its members to the visitor, which takes
            // them as const here.
            Record<T>::Fields(inner, const_cast<T&>(value));
        }
    }

    template <class T>
    void List(const char* wrapper, const char* item, const std::vector<T>& list) {
        // The wrapper is written even for an empty list.
        pugi::xml_node w = _node.append_child(wrapper);
        for (const T& entry : list) {
            Writer inner(w.append_child(item), _error);
            Record<T>::Fields(inner, const_cast<T&>(entry));
        }
    }

    template <class T>
    void List(const char* wrapper, const char* item, const std::vector<std::shared_ptr<T>>& list) {
        pugi::xml_node w = _node.append_child(wrapper);
        for (const auto& entry : list) {
            // Null entries leave no trace in the file, so later items move up when the list is
            // read back.
            if (!entry) continue;
            Writer inner(w.append_child(item), _error);
            Record<T>::Fields(inner, *entry);
        }
    }

private:
    template <class T>
    std::string Format(const char* name, const T& value) {
        std::string text = ValueText<T>::Format(value);
        // An enumeration value without a name would not read back: refuse the document.
        if constexpr (NamedEnum<T>) {
            // Only the first nameless value is reported. The cast to a number lets the message
            // show a value that has no text form.
            if (text.empty() && _error.empty())
                _error = std::string(name) + ": value " +
                         std::to_string(static_cast<long long>(value)) + " has no name";
        }
        return text;
    }

    pugi::xml_node _node;
    std::string& _error;
};

// Parses a whole document whose root element must be `root`.
bool LoadDocument(std::string_view text, pugi::xml_document& document, const char* root,
                  std::string& error);
// The writer's document form: declaration, two-space indentation, the xsi/xsd declarations.
pugi::xml_node BeginDocument(pugi::xml_document& document, const char* root);
std::string SaveDocument(const pugi::xml_document& document);

// Reads a whole record or nothing. `error` may be null and is written only on failure.
template <class T>
std::optional<T> ReadDocument(std::string_view text, const char* root, std::string* error) {
    std::string problem;
    // Exceptions, such as running out of memory, become an ordinary error message, so callers have
    // one way to handle failure.
    try {
        pugi::xml_document document;
        if (LoadDocument(text, document, root, problem)) {
            T value{};
            Reader reader(document.document_element(), problem);
            Record<T>::Fields(reader, value);
            // The fields can fail after the document itself parsed, so the error string is checked
            // again before the value is handed out.
            if (problem.empty()) return value;
        }
    } catch (const std::exception& e) {
        problem = std::string("cannot read the document: ") + e.what();
    }
    if (error) *error = std::move(problem);
    return std::nullopt;
}

// The counterpart of ReadDocument, with the same rules for errors and exceptions.
template <class T>
std::optional<std::string> WriteDocument(const T& value, const char* root, std::string* error) {
    std::string problem;
    try {
        pugi::xml_document document;
        Writer writer(BeginDocument(document, root), problem);
        Record<T>::Fields(writer, const_cast<T&>(value));
        // Text is produced only when no field failed, so a record with a nameless enumeration
        // value never reaches the caller as a document.
        if (problem.empty()) return SaveDocument(document);
    } catch (const std::exception& e) {
        problem = std::string("cannot write the document: ") + e.what();
    }
    if (error) *error = std::move(problem);
    return std::nullopt;
}

}  // namespace Gorsefield::Xml
