import { CheckControl, type CheckProps } from "./CheckControl";

export function Switch(props: CheckProps) {
  return <CheckControl {...props} variant="switch" />;
}
