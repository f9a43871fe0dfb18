#pragma once

namespace cb {

class Object;

/// A copy of `original` and its descendants under `parent` (null: at the scene root): names,
/// tags, layers, active flags, local poses and every registered component with its fields.
/// A field that names an object inside the original names the same object inside the copy.
/// Components of classes without a registration are left out, with one error line. The copy's
/// behaviours are created once all its fields are set, as for a prefab instance.
Object& cloneObject(Object& original, Object* parent);

}  // namespace cb
