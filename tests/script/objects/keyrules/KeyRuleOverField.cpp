// A flag or number key over one field of an object, for the check that the
// key rules refuse a field of the wrong type: QZ_RULE names the rule,
// QZ_FIELD the field. Over an integer field it builds with the tests; over a
// text field the check expects the compiler to stop at the rule's refusal,
// where the value would otherwise be kept as a character.
#include "objects/CQuorvelaBaseObject.h"
#include "script/objects/PropertyFields.h"

extern const PropertyKey kKeyOverField;
const PropertyKey kKeyOverField = FieldKey<&CQuorvelaBaseObject::QZ_FIELD, QZ_RULE>("Checked");
