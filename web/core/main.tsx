import "../kit/start";
import "./css/app.css";
import { startPage } from "./start/startPage";
import { windowLabel } from "./bridge";
import { lazyPart } from "./signedIn/lazyPart";
import { clearRejoin, loadRejoin, saveRejoin } from "../voice/settings/rejoin";
import { playSound } from "../voice/sounds/playSound";
import { startStoredSession } from "./roots/storedStart";

// The workspace and the voice engine come in their own download once a user is signed in.
const signedIn = lazyPart(() => import("./signedInPart"));
// With a stored session the main window shows the workspace next: the account and the
// community list are asked for now, before React's first render, and the page's first
// script has already asked for the part's files. Running the part holds the main thread for
// a while, so it runs once those answers are in and their handling has asked the service
// for the community's detail, which then comes back meanwhile. The overlay window never
// shows the workspace.
if (windowLabel() === "main")
  void startStoredSession()?.then(() => signedIn.prefetch());

// The composition root: the only module that knows every folder and hands the features in.
startPage({
  useVoiceEngine: () => signedIn.use().useVoiceEngine(),
  useVoiceHotkeys: (voice) => signedIn.use().useVoiceHotkeys(voice),
  useVoiceQueue: (args) => signedIn.use().useVoiceQueue(args),
  useSideVoice: (args) => signedIn.use().useSideVoice(args),
  playInviteCue: () => playSound("invite"),
  rejoinStore: { load: loadRejoin, save: saveRejoin, clear: clearRejoin },
  View: signedIn.component((part) => part.Workspace),
  searchPalette: true,
});
