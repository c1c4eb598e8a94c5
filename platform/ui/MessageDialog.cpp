/*
 * Keeps one caption for the whole process and hands it to the toolkit with each message.
 */
#include "MessageDialog.h"

#include "Peers.h"

namespace platform {
namespace {

Text caption;

}  // namespace

void showMessage(const Text& message) { toolkit().showMessage(caption, message); }

const Text& messageCaption() { return caption; }

void setMessageCaption(const Text& text) { caption = text; }

}  // namespace platform
