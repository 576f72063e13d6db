CREATE OR REPLACE PROCEDURE tc_log_error ( vnote VARCHAR(50)) AS $$
BEGIN
  vnote := CAST(vnote AS VARCHAR(50));
  INSERT INTO tc_le_log (num, msg, sev, st, proc, has_line, note)
  VALUES (ERROR_NUMBER(), ERROR_MESSAGE(), ERROR_SEVERITY(), ERROR_STATE(), ERROR_PROCEDURE(),
          CASE WHEN ERROR_LINE() > 0 THEN 1 ELSE 0 END, vnote);
END;
-- T-SQL routine tc_log_error, lines 2=2 4:3
$$ LANGUAGE plpgsql;
