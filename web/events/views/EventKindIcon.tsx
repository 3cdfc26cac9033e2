import { Icon } from "../../kit";
import { eventKindOf } from "../model";

export function EventKindIcon({
  kind,
  large,
}: {
  kind: string;
  large?: boolean;
}) {
  const info = eventKindOf(kind);
  return (
    <span className={large ? "ev-ic ev-ic--l" : "ev-ic"} data-type={info.kind}>
      <Icon name={info.icon} size={large ? 22 : 16} />
    </span>
  );
}
