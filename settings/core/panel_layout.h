// The panel's pages and the colour page's sliders, in the order the code indexes them.
#pragma once

constexpr int kPageCount = 3;
enum PageIndex { kColorPage = 0, kHotKeyPage = 1, kSystemInfoPage = 2 };

constexpr int kColorSliderCount = 5;
enum ColorSlider { kBrightnessSlider, kContrastSlider, kGammaSlider, kSaturationSlider, kHueSlider };
