import { toast } from "../../kit";
import type { Channel } from "../records/communities";
import type { ChannelRef } from "./features";

/**
 * Takes the place the voice queue got for the user. The channel may have been deleted
 * while the place was offered; then the user is told instead of nothing happening.
 */
export async function enterQueuedChannel(
  ref: ChannelRef,
  joinByRef: (ref: ChannelRef) => Promise<Channel | null>,
  reportError: (error: unknown) => void,
): Promise<void> {
  try {
    if (!(await joinByRef(ref))) toast(`Канала «${ref.name}» больше нет`);
  } catch (error) {
    reportError(error);
  }
}
