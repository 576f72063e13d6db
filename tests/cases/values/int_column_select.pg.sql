CREATE TABLE vis_stage (stage_id INT, done INT, total INT, worked DECIMAL(5, 2), pace DOUBLE PRECISION, code_text VARCHAR(10));
CREATE TABLE vis_task (id INT, progress INT, hours INT, rate INT, code INT);
CREATE OR REPLACE PROCEDURE vis_load() AS $$
BEGIN
  INSERT INTO vis_task (id, progress, hours, rate, code)
  SELECT s.stage_id, TRUNC(decimal_quotient(s.done * 100.0, s.total, 12)), TRUNC(s.worked), TRUNC(pace), CAST(code_text AS INT) FROM vis_stage s;
END;
$$ LANGUAGE plpgsql;
