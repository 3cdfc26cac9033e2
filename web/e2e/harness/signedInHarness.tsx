import "../../kit/start";
import "../../core/css/app.css";
import { SignedInStandIn } from "../../core/signedIn/SignedInStandIn";
import { startPage } from "../../core/start/startPage";
import { FakeRoomHub } from "../../voice/room/fakeRoom";
import { useVoiceEngine } from "../../voice/engine/useVoiceEngine";

// The whole main page, started as the product starts it, except that the voice engine gets
// the fake room: no media server runs here. Only this test page hands the fake in.

const hub = new FakeRoomHub();
hub.present.set("someone-else", "Глеб");

declare global {
  interface Window {
    pelkSignedIn: { hub: FakeRoomHub };
  }
}
window.pelkSignedIn = { hub };

startPage({
  useVoiceEngine: () =>
    useVoiceEngine({ createRoom: hub.create, listDevices: hub.listDevices }),
  View: SignedInStandIn,
});
