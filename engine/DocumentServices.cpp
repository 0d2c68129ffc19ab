/*
 * Keeps one pointer to the registered services without owning it; Doc() raises while it is null,
 * so registration comes first.
 */
#include "engine/DocumentServices.h"

#include "platform/core/NilObjectException.h"

namespace OpenSaveSharePict {
namespace {

DocumentServices* documentServices = nullptr;

} // namespace

DocumentServices& Doc()
{
    return platform::Deref(documentServices, "document services not registered");
}

void SetDocumentServices(DocumentServices* services)
{
    documentServices = services;
}

} // namespace OpenSaveSharePict
