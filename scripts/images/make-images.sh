#!/usr/bin/env bash
# Draws the app's pictures (tab icons, the quiz result pictures, bar backgrounds, back arrow, create-topic button, title-view
# selection and badge, the voice recorder's close, record and finished buttons, the photo picker's badges,
# the crop screen's handles and proportion buttons, the photo browser's arrows and action item, the
# banner's sign-in button, the Me tab's menu icons, default avatar and level badges, the account pages'
# error mark and check box, the Weibo login button, the fan nameplate's card, and the feed cells' play buttons, marks and
# action icons, the community tab's follow buttons and search magnifier, the floating publish button,
# the post detail's report button, the composer's Weibo sync switch, the welfare detail's fold and winner
# pictures, the topic feed's detail and publish buttons, the topic screens' share button, follow plus
# and icon placeholder, the flower ranking's crown, and the star's home page header picture and online
# dots) into Resources/Images.
# The pictures are committed; run this after changing make-images.cpp.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
tool="$(mktemp -d)/make-images"
g++ -std=c++20 -O1 -fPIC "$root/scripts/images/make-images.cpp" -o "$tool" $(pkg-config --cflags --libs Qt6Gui)
QT_QPA_PLATFORM=offscreen "$tool" "$root/Resources/Images"
