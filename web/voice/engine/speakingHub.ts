import type { SpeakingFeed } from "../../core/signedIn/features";
import { ChangeFeed } from "./changeFeed";

/** The engine's speaking flags as a feed: read on demand, told to subscribers on a change. */
export class SpeakingHub extends ChangeFeed implements SpeakingFeed {
  constructor(private readonly read: (identity: string) => boolean) {
    super();
  }

  speaking = (identity: string) => this.read(identity);
}
