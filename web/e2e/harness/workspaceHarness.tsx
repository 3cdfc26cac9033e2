import "../../kit/start";
import "../../core/css/app.css";
import { startPage } from "../../core/start/startPage";
import { FakeRoomHub } from "../../voice/room/fakeRoom";
import { useVoiceEngine } from "../../voice/engine/useVoiceEngine";
import { useVoiceHotkeys } from "../../voice/hotkeys";
import { Workspace } from "../../workspace/Workspace";

// The main page as the product starts it, showing the workspace as its signed-in view; the
// voice engine gets the fake room, as no media server runs here.

const hub = new FakeRoomHub();

declare global {
  interface Window {
    /** For the tests: the fake media server behind every room of this page. */
    pelkWorkspace: { hub: FakeRoomHub };
  }
}
window.pelkWorkspace = { hub };

// The development service's voice token names the user, as a media server's grant does; the
// fake room takes its local identity from it, so the user is the same person in the room and
// in the service's occupant lists.
function enterAs(token: string) {
  try {
    const grant = JSON.parse(
      atob(token.split(".")[1].replace(/-/g, "+").replace(/_/g, "/")),
    );
    hub.identity = grant.sub;
    hub.displayName = grant.name;
  } catch {
    // A token of another shape keeps the hub's default identity.
  }
}

startPage({
  useVoiceEngine: () =>
    useVoiceEngine({
      createRoom: (options) => {
        const room = hub.create(options);
        const connect = room.connect.bind(room);
        room.connect = (url, token, connectOptions) => {
          enterAs(token);
          return connect(url, token, connectOptions);
        };
        return room;
      },
      listDevices: hub.listDevices,
    }),
  useVoiceHotkeys,
  View: Workspace,
});
