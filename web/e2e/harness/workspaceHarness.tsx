import "../../kit/start";
import "../../core/css/app.css";
import { startPage } from "../../core/start/startPage";
import { FakeRoomHub } from "../../voice/room/fakeRoom";
import { useVoiceEngine } from "../../voice/engine/useVoiceEngine";
import { Workspace } from "../../workspace/Workspace";

// The main page as the product starts it, showing the workspace as its signed-in view; the
// voice engine gets the fake room, as no media server runs here.

const hub = new FakeRoomHub();

startPage({
  useVoiceEngine: () =>
    useVoiceEngine({ createRoom: hub.create, listDevices: hub.listDevices }),
  View: Workspace,
});
