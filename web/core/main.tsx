import "../kit/start";
import "./css/app.css";
import { SignedInStandIn } from "./signedIn/SignedInStandIn";
import { startPage } from "./start/startPage";
import {
  clearRejoin,
  loadRejoin,
  playSound,
  saveRejoin,
  useVoiceEngine,
} from "../voice";

// The composition root: the only module that knows every folder and hands the features in.
startPage({
  useVoiceEngine,
  playInviteCue: () => playSound("invite"),
  rejoinStore: { load: loadRejoin, save: saveRejoin, clear: clearRejoin },
  View: SignedInStandIn,
});
