#include "settings/core/commit_inputs.h"

#include "settings/core/record_codec.h"

CommitInputsRecord CommitInputs{};

namespace {

std::vector<uint8_t> ScalarBytes(uint32_t scalar) {
    uint8_t bytes[kScalarSize];
    EncodeInt32(static_cast<int32_t>(scalar), bytes);
    return std::vector<uint8_t>(bytes, bytes + kScalarSize);
}

std::vector<uint8_t> ColourBytes(const ColorExRecord& record) {
    uint8_t bytes[kColorExRecordSize];
    EncodeColorEx(record, bytes);
    return std::vector<uint8_t>(bytes, bytes + kColorExRecordSize);
}

std::vector<uint8_t> TextBytes(const std::wstring& text) {
    std::vector<uint8_t> bytes;
    for (const wchar_t unit : text)
        for (size_t i = 0; i < sizeof unit; ++i) bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(unit) >> (8 * i)));
    return bytes;
}

}  // namespace

std::vector<uint8_t> PanelBytes(StoreValue value, const CommitInputsRecord& inputs) {
    const DriverSettingsRecord& s = inputs.settings;
    switch (value) {
        case StoreValue::ShowOptimalBalloon:
        case StoreValue::ShowGraphicsBalloon:
        case StoreValue::ShowTrayIcon:
        case StoreValue::IsWarningEnabled:
        case StoreValue::HotKeysEnable:
            return {static_cast<uint8_t>(inputs.checked[static_cast<int>(value)] ? 1 : 0)};
        case StoreValue::Default3D: {
            uint8_t bytes[kSettings3DSize];
            EncodeSettings3D(s.settings3D, bytes);
            return std::vector<uint8_t>(bytes, bytes + kSettings3DSize);
        }
        case StoreValue::HotKeyText3101:
        case StoreValue::HotKeyText3103:
        case StoreValue::HotKeyText3105:
        case StoreValue::HotKeyText3106:
        case StoreValue::HotKeyText3107:
        case StoreValue::HotKeyText3108:
        case StoreValue::HotKeyText3109:
        case StoreValue::HotKeyText3110:
            return TextBytes(inputs.texts[static_cast<int>(value)]);
        case StoreValue::ColorExDisplay0:
        case StoreValue::GammaDisplay0:
            return ColourBytes(s.colorEx[0]);
        case StoreValue::ColorExDisplay1:
        case StoreValue::GammaDisplay1:
            return ColourBytes(s.colorEx[1]);
        case StoreValue::PowerDpstAggressivenessLevel:
            return ScalarBytes(static_cast<uint32_t>(s.PowerDpstAggressivenessLevel));
        case StoreValue::DisplayDeviceMode:
            return ScalarBytes(static_cast<uint32_t>(s.DisplayDeviceMode));
        case StoreValue::DCUserPreferencePolicy:
            return ScalarBytes(s.DCUserPreferencePolicy);
        case StoreValue::PowerDcPolicy:
            return ScalarBytes(s.PowerDcPolicy);
        case StoreValue::DCPowerPolicyVersion:
            return ScalarBytes(s.DCPowerPolicyVersion);
        case StoreValue::ACPowerPolicyVersion:
            return ScalarBytes(s.ACPowerPolicyVersion);
        case StoreValue::Compensation_4070400:
            return ScalarBytes(s.Compensation_4070400);
        case StoreValue::DisplaySize:
        case StoreValue::RotationConfig:
        case StoreValue::RotationX:
        case StoreValue::RotationY:
            return ScalarBytes(static_cast<uint32_t>(inputs.rotationSelection));
        case StoreValue::VbiosVersion:
        case StoreValue::AdapterDevicePath:
        case StoreValue::Count:
            break;
    }
    return {};
}
