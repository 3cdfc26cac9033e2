import { CheckControl, type CheckProps } from "./CheckControl";

export function Checkbox(props: CheckProps) {
  return <CheckControl {...props} variant="check" />;
}
