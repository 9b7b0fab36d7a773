#pragma once

#include <QString>

class ViewController;

// Sets and reads the address of a web page screen made from "WebActivity". The web page screen
// lands on its own; until it does, the storyboard holds a plain placeholder under that identifier,
// which keeps the address as the property "webURL" so openers can be built and tested against it.
// Once `WebViewController` is in the tree its own `webURL` is used, with no change to the callers.
namespace WebPageAddress {

// Gives `page` the address; the web page screen loads it at once. Nothing for a null page.
void setWebURL(ViewController* page, const QString& webURL);
// The address `page` was last given; empty for a null page or one never given an address.
QString webURL(const ViewController* page);

}  // namespace WebPageAddress
