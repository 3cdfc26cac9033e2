import { windowLabel } from "../bridge";
import type { SignedInFeatures, SignedInVoice } from "../signedIn/features";
import { MainRoot } from "./MainRoot";
import { OverlayWindow } from "../overlay/OverlayWindow";

/**
 * A page decides its role by the label of the window it is shown in. The features come
 * from the page's entry, the one place that knows every folder.
 */
export function AppRoot<V extends SignedInVoice>({
  features,
}: {
  features: SignedInFeatures<V>;
}) {
  return windowLabel() === "overlay" ? (
    <OverlayWindow />
  ) : (
    <MainRoot features={features} />
  );
}
