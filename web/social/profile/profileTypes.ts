import type { MenuItem } from "../../kit";
import type { ApiClient } from "../../core/api/apiClient";
import type { CommunityDetail } from "../../core/records/communities";
import type { FriendsList } from "../../core/records/social";
import type { Me, UserSummary } from "../../core/records/users";
import type { CardVoice } from "./profileCardData";

/** The person's volume for the user alone; 1 is as they speak. */
export interface CardVolume {
  get(userId: string): number | undefined;
  set(userId: string, volume: number): void;
}

/** What the card's buttons do with the person; absent for guests. */
export interface CardSocial {
  friends: FriendsList | null;
  blocked: UserSummary[] | null;
  message(userId: string): void;
  addFriend(userId: string): Promise<void>;
  acceptFriend(userId: string): Promise<void>;
  removeFriend(userId: string): Promise<void>;
  block(userId: string): void;
  unblock(userId: string): void;
  complain?(user: UserSummary): void;
}

/** Which person the card is about: by id (a name on screen) or by handle (a mention, a link). */
export type CardTarget = { userId: string } | { handle: string };

export interface ProfileSource {
  api: ApiClient;
  me: Me;
  target: CardTarget;
  detail: CommunityDetail | null;
  voiceOf: (userId: string) => CardVoice | null;
  callItems: (userId: string) => MenuItem[];
  volume?: CardVolume;
  social?: CardSocial;
  onEditProfile?: () => void;
}
