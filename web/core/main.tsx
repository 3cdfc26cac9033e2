import "../kit/start";
import "./css/app.css";
import { startPage } from "./start/startPage";
import {
  clearRejoin,
  loadRejoin,
  playSound,
  saveRejoin,
  useVoiceEngine,
} from "../voice";
import { useVoiceHotkeys } from "../voice/hotkeys";
import { useVoiceQueue } from "../voice/queue";
import { useSideVoice } from "../voice/side";
import { Workspace } from "../workspace/Workspace";

// The composition root: the only module that knows every folder and hands the features in.
startPage({
  useVoiceEngine,
  useVoiceHotkeys,
  useVoiceQueue,
  useSideVoice,
  playInviteCue: () => playSound("invite"),
  rejoinStore: { load: loadRejoin, save: saveRejoin, clear: clearRejoin },
  View: Workspace,
});
