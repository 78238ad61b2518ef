// The XML side the list readers share (satellites.xml and Neutrino's services.xml): one
// parse through libxml2 with the same safety (no network, no entity expansion) and the
// same refusals, and the small accessors of elements and attributes.
#pragma once

#include "uTransponderList.h"

#include <libxml/tree.h>

#include <memory>
#include <span>
#include <string>

namespace listxml {

using TDoc = std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)>;

// The document of a list whose root element is `rootName`; nothing, with the refusal
// (too large, not well-formed, empty, another root) in `refusal`, otherwise.
TDoc Parse(std::span<const uint8_t> data, const char* rootName, TListReadResult& refusal,
           xmlNodePtr& root);

bool IsElement(xmlNodePtr n, const char* name);
// An attribute's value, or false when it is absent.
bool Attribute(xmlNodePtr n, const char* name, std::string& value);
unsigned LineOf(xmlNodePtr n);
// A position in tenths ("192", "-50", "-0"), at most MaxListPosition either way.
bool ParsePosition(const std::string& text, TSourceSatellite& sat);

} // namespace listxml
