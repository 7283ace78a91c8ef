// The report figures benchmark (scripts/bench-reports).
import { benchConfig } from '../benchConfig';

export default benchConfig(600_000);
