CREATE OR REPLACE PROCEDURE fc_column_styles ( vd TIMESTAMP(3)) AS $$
BEGIN
  vd := datetime_round(CAST(vd AS TIMESTAMP));
  DROP TABLE IF EXISTS "#fc_orders";
  CREATE TEMPORARY TABLE "#fc_orders" (k VARCHAR(5), placed TIMESTAMP(3), day DATE);
  INSERT INTO "#fc_orders" VALUES ('a', '2020-02-29 23:59:59', '2020-02-29'), ('b', '2020-03-01 09:05:00', '2020-03-01');
  DELETE FROM fc_cs_out;
  INSERT INTO fc_cs_out (k, v)
  SELECT k, REPLACE(TO_CHAR (placed, 'Mon DD YYYY HH12:MIAM'), ' 0', '  ') || '|' || REPLACE(TO_CHAR (placed, 'Mon DD YYYY HH12:MI:SS:MSAM'), ' 0', '  ') || '|' || TO_CHAR (placed, 'DD Mon YYYY HH24:MI:SS:MS')
    || '|' || REPLACE(TO_CHAR (placed, 'MM/DD/YY HH12:MI:SS AM'), ' 0', '  ')
  FROM "#fc_orders";
  INSERT INTO fc_cs_out (k, v)
  SELECT k || 'x', REPLACE(TO_CHAR (placed, 'Mon DD YYYY HH12:MIAM'), ' 0', '  ') || '|' || REPLACE(TO_CHAR (placed, 'Mon DD YYYY HH12:MI:SS:MSAM'), ' 0', '  ') || '|' || TO_CHAR (placed, 'DD Mon YYYY HH24:MI:SS:MS')
    || '|' || TO_CHAR (placed, 'YYYY-MM-DD HH24:MI:SS') || '|' || TO_CHAR (day, 'MM/DD/YY') || '|' || REPLACE(TO_CHAR (day, 'Mon DD YYYY HH12:MIAM'), ' 0', '  ')
  FROM "#fc_orders";
  INSERT INTO fc_cs_out (k, v) SELECT 'where', k FROM "#fc_orders" WHERE TO_CHAR (placed, 'DD Mon YYYY HH24:MI:SS:MS') = '29 Feb 2020 23:59:59:000';
  INSERT INTO fc_cs_out (k, v) VALUES ('var', REPLACE(TO_CHAR (vd, 'MM/DD/YY HH12:MI:SS AM'), ' 0', '  '));
  DROP TABLE IF EXISTS "#fc_orders";
END;
$$ LANGUAGE plpgsql;
