-- note: CONVERT with a date style writes a DATETIME or DATE column of a table the routine creates as it writes a variable, in the select list and in WHERE; style 22 is mm/dd/yy hh:mi:ss AM, the hour padded with a blank, for a variable too
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS fc_cs_out;
-- fixture: CREATE TABLE fc_cs_out (k TEXT, v TEXT);
-- call: SET client_min_messages = warning;
-- call: CALL fc_column_styles('2020-03-01 09:05:00');
-- call: SELECT k || '=' || v FROM fc_cs_out ORDER BY k;
-- result: a=Feb 29 2020 11:59PM|Feb 29 2020 11:59:59:000PM|29 Feb 2020 23:59:59:000|02/29/20 11:59:59 PM
-- result: ax=Feb 29 2020 11:59PM|Feb 29 2020 11:59:59:000PM|29 Feb 2020 23:59:59:000|2020-02-29 23:59:59|02/29/20|Feb 29 2020 12:00AM
-- result: b=Mar  1 2020  9:05AM|Mar  1 2020  9:05:00:000AM|01 Mar 2020 09:05:00:000|03/01/20  9:05:00 AM
-- result: bx=Mar  1 2020  9:05AM|Mar  1 2020  9:05:00:000AM|01 Mar 2020 09:05:00:000|2020-03-01 09:05:00|03/01/20|Mar  1 2020 12:00AM
-- result: var=03/01/20  9:05:00 AM
-- result: where=a
CREATE PROCEDURE fc_column_styles @d DATETIME AS
BEGIN
  CREATE TABLE #fc_orders (k VARCHAR(5), placed DATETIME, day DATE)
  INSERT INTO #fc_orders VALUES ('a', '2020-02-29 23:59:59', '2020-02-29'), ('b', '2020-03-01 09:05:00', '2020-03-01')
  DELETE FROM fc_cs_out
  INSERT INTO fc_cs_out (k, v)
  SELECT k, CONVERT(VARCHAR(30), placed, 0) + '|' + CONVERT(VARCHAR(30), placed, 9) + '|' + CONVERT(VARCHAR(30), placed, 13)
    + '|' + CONVERT(VARCHAR(30), placed, 22)
  FROM #fc_orders
  INSERT INTO fc_cs_out (k, v)
  SELECT k + 'x', CONVERT(VARCHAR(30), placed, 100) + '|' + CONVERT(VARCHAR(30), placed, 109) + '|' + CONVERT(VARCHAR(30), placed, 113)
    + '|' + CONVERT(VARCHAR(30), placed, 120) + '|' + CONVERT(VARCHAR(8), day, 1) + '|' + CONVERT(VARCHAR(30), day, 0)
  FROM #fc_orders
  INSERT INTO fc_cs_out (k, v) SELECT 'where', k FROM #fc_orders WHERE CONVERT(VARCHAR(30), placed, 113) = '29 Feb 2020 23:59:59:000'
  INSERT INTO fc_cs_out (k, v) VALUES ('var', CONVERT(VARCHAR(30), @d, 22))
END
