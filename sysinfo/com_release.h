// Releasing a COM reference that may be null, leaving the pointer null, as every cleanup path of
// the system information reads does.
#pragma once

template <typename Interface>
void ReleaseReference(Interface*& object) {
    if (object) object->Release();
    object = nullptr;
}
