// The views through which the user sets up voice, and the pieces the voice bar reuses.
export { INPUT_MODES, deviceOptions, inputModeLabel } from "./inputModes";
export { micMenuItems } from "./micMenu";
export { DevicePicker } from "./DevicePicker";
export { ModePicker } from "./ModePicker";
export { PttRow } from "./PttRow";
export { ThresholdMeter } from "./ThresholdMeter";
export { AudioSettingsPanel } from "./AudioSettingsPanel";
export { DiagnosticsPanel } from "./DiagnosticsPanel";
export { VoiceSettings } from "./VoiceSettings";
export { MicSetupDialog } from "./MicSetupDialog";
