// The reports screen benchmark (scripts/bench-reports-screen).
import { benchConfig } from '../benchConfig';

export default benchConfig(1_800_000);
