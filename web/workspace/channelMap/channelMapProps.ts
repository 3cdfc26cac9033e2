import type { ApiClient } from "../../core/api/apiClient";
import type { RealtimeState } from "../../core/realtime";
import type { Channel } from "../../core/records/communities";
import type { Me } from "../../core/records/users";
import type {
  SignedInQueue,
  SignedInSideVoice,
  SignedInVoice,
} from "../../core/signedIn/features";
import type { PeopleSelection } from "../people/peopleSelection";
import type { WorkspaceView } from "../workspaceTypes";

export interface ChannelMapProps {
  api: ApiClient;
  me: Me;
  ws: RealtimeState;
  voice: SignedInVoice | null;
  /** The user's voice channel while in voice, else null. */
  voiceChannelId: string | null;
  view: WorkspaceView;
  onView: (view: WorkspaceView) => void;
  onJoinVoice: (channel: Channel) => void;
  onAddChannel: (kind: Channel["kind"]) => void;
  onInvite?: (channel?: Channel) => void;
  onRenameChannel: (channel: Channel) => void;
  onDeleteChannel: (channel: Channel) => void;
  onAccess?: (channel: Channel) => void;
  onLimit: (channel: Channel) => void;
  queue: SignedInQueue | null;
  side: SignedInSideVoice | null;
  typingIn: (place: string) => readonly string[];
  chatOnScreen: boolean;
  /** People selection and drag; without it rows select nothing and cards take no drops. */
  selection?: PeopleSelection;
  /** Makes the user's party; the party button shows only with it. */
  onParty?: () => void;
  /** Announces a gathering call into a voice channel; the menu offers it only with it. */
  onCall?: (channel: Channel) => void;
}
