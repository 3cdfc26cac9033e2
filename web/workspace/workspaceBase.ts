import type { LayoutPrefs } from "../core/chrome/layoutStore";
import type {
  Channel,
  CommunityDetail,
  Member,
} from "../core/records/communities";
import type { SignedInViewProps } from "../core/signedIn/features";
import type { SettingsTabId } from "../social/settings/settingsTabs";
import type { VoiceEngine } from "../voice";
import type { StageParticipant } from "../voice/stage/tileState";
import type { WorkspaceGo } from "./nav/useWorkspaceNav";
import type { WorkspaceNavState } from "./nav/workspaceNav";
import type { WorkspaceDialog } from "./workspaceTypes";

export type WorkspaceProps = SignedInViewProps<VoiceEngine>;

/**
 * What every part of the workspace reads: the signed-in root's objects, the values derived
 * from the open community on each render, the navigation and the dialog host.
 */
export interface WorkspaceBase extends WorkspaceProps {
  /** The voice engine is up and a voice channel is the user's own. */
  inVoice: boolean;
  /** The user's own voice channel while in voice, else null. */
  ownVoiceChannel: Channel | null;
  ownVoiceChannelId: string | null;
  detail: CommunityDetail | null;
  myMember: Member | null;
  perms: number;
  textChannel: Channel | null;
  /** Whom the voice room shows: the room's people with those still on their way in. */
  stage: readonly StageParticipant[];
  canInvite: boolean;
  canCall: boolean;
  design2: boolean;
  narrow: boolean;
  drawerOpen: boolean;
  layout: LayoutPrefs;
  /** The open text channel is what the main area shows. */
  chatOnScreen: boolean;
  nav: WorkspaceNavState;
  go: (move: WorkspaceGo) => void;
  dialog: WorkspaceDialog | null;
  openDialog: (dialog: WorkspaceDialog) => void;
  closeDialog: () => void;
  openSettings: (tab: SettingsTabId) => void;
  openInvite: (channel?: Channel | null) => void;
  join: (channel: Channel) => void;
}
