import type { ComponentType } from "react";
import {
  AfkHost,
  AuditHost,
  BadgesHost,
  BanHost,
  BansHost,
  RolesHost,
  TimeoutHost,
} from "../admin/adminDialogHosts";
import { useWorkspace } from "../workspaceContext";
import type {
  DialogOf,
  WorkspaceDialog,
  WorkspaceDialogName,
} from "../workspaceTypes";
import {
  CommunityHost,
  InviteHost,
  LeaveHost,
  LogoutHost,
  SettingsHost,
} from "./accountDialogs";
import {
  AccessHost,
  DeleteHost,
  LimitHost,
  NewChannelHost,
  RenameHost,
} from "./channelDialogHosts";
import { BetaWelcomeHost, FeedbackHost, MicSetupHost } from "./greetingDialogs";

type DialogHost<K extends WorkspaceDialogName> = ComponentType<{
  dialog: DialogOf<K>;
}>;

/** Every dialog by name: a name the union gains without a row here fails to compile. */
const DIALOG_HOSTS = {
  micSetup: MicSetupHost,
  betaWelcome: BetaWelcomeHost,
  feedback: FeedbackHost,
  invite: InviteHost,
  settings: SettingsHost,
  community: CommunityHost,
  channel: NewChannelHost,
  rename: RenameHost,
  delete: DeleteHost,
  access: AccessHost,
  limit: LimitHost,
  roles: RolesHost,
  audit: AuditHost,
  bans: BansHost,
  afk: AfkHost,
  badges: BadgesHost,
  timeout: TimeoutHost,
  ban: BanHost,
  leave: LeaveHost,
  logout: LogoutHost,
} satisfies { [K in WorkspaceDialogName]: DialogHost<K> };

/** The one place the workspace's exclusive dialog is shown. */
export function WorkspaceDialogs() {
  const { dialog } = useWorkspace();
  if (!dialog) return null;
  const Host = DIALOG_HOSTS[dialog.name] as DialogHost<WorkspaceDialog["name"]>;
  return <Host dialog={dialog} />;
}
