-- note: PERCENTILE_CONT and PERCENTILE_DISC over a partition give each row its group's percentile: the median of 1, 2, 4 is 2 and of 1, 2 is 1.5 (not their mean 2.33 nor an integer); a descending order (the 0.3 of 4, 2, 1 is 4, not the 1 of the ascending order); NULL counts for neither and sorts first.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS fa_pw_vals;
-- fixture: CREATE TABLE fa_pw_vals (g CHAR(1), v INT); INSERT INTO fa_pw_vals VALUES ('a', 1), ('a', 2), ('a', 4), ('a', NULL), ('b', 2), ('b', 1);
-- call: BEGIN;
-- call: CALL fa_percentile_window('pw_rows');
-- call: FETCH ALL FROM pw_rows;
-- call: COMMIT;
-- result: pw_rows
-- result: a||2|2|4|3
-- result: a|1|2|2|4|3
-- result: a|2|2|2|4|3
-- result: a|4|2|2|4|3
-- result: b|1|1.5|1|2|1.75
-- result: b|2|1.5|1|2|1.75
CREATE PROCEDURE fa_percentile_window AS
BEGIN
  SELECT g, v,
    PERCENTILE_CONT(0.5) WITHIN GROUP (ORDER BY v) OVER (PARTITION BY g) AS med,
    PERCENTILE_DISC(0.5) WITHIN GROUP (ORDER BY v) OVER (PARTITION BY g) AS dmed,
    percentile_disc(0.3) within group (order by v desc) over (partition by g) AS ddesc,
    PERCENTILE_CONT(0.25) WITHIN GROUP (ORDER BY v DESC) OVER (PARTITION BY g) AS q
  FROM dbo.fa_pw_vals
  ORDER BY g, v
END
