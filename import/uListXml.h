// The XML side the list readers share (satellites.xml and Neutrino's services.xml): one
// streaming read through libxml2's reader interface with the same safety (no network, no
// entity expansion) and the same refusals, and the small accessors of elements and
// attributes. Memory stays within a few times the file's size: the elements are handed
// over one by one and freed behind the reader.
#pragma once

#include "uTransponderList.h"

#include <libxml/tree.h>

#include <functional>
#include <span>
#include <string>

namespace listxml {

// One element start of the stream: the element with its attributes (valid only during
// the call) and its depth (the root's children are at depth 1).
using TElementVisitor = std::function<void(xmlNodePtr element, int depth)>;

// Reads a list whose root element is `rootName`, handing every element below the root to
// `visit` in document order. False, with the refusal (too large, not in its encoding,
// declarations, too many attributes, not well-formed, empty, another root) in `refusal`,
// when the list cannot be read; what `visit` was given is then to be dropped. When it is
// read, `refusal.List.Utf8DespiteDeclared` tells a Latin declaration that was overruled.
bool Walk(std::span<const uint8_t> data, const char* rootName, TListReadResult& refusal,
          const TElementVisitor& visit);

bool IsElement(xmlNodePtr n, const char* name);
// An attribute's value, or false when it is absent.
bool Attribute(xmlNodePtr n, const char* name, std::string& value);
unsigned LineOf(xmlNodePtr n);
// A position in tenths ("192", "-50", "-0"), at most MaxListPosition either way.
bool ParsePosition(const std::string& text, TSourceSatellite& sat);

} // namespace listxml
