-- note: A DECIMAL or FLOAT value that INSERT ... SELECT writes into an INT column is cut toward zero, as T-SQL does: 7.75 hours is 7, -2.7 is -2, 2 of 3 done is 66 percent, 2.9 is 2; a text column and an integer column go in as they are.
-- fixture: SET client_min_messages = warning; DROP TABLE IF EXISTS vis_task, vis_stage CASCADE;
-- call: INSERT INTO vis_stage VALUES (1, 2, 3, 7.75, 2.9, '12'), (2, 1, 3, -2.7, -0.5, '7');
-- call: CALL vis_load();
-- call: SELECT string_agg(id || ':' || progress || ':' || hours || ':' || rate || ':' || code, ',' ORDER BY id) FROM vis_task;
-- result: 1:66:7:2:12,2:33:-2:0:7
CREATE TABLE vis_stage (stage_id INT, done INT, total INT, worked DECIMAL(5, 2), pace FLOAT, code_text VARCHAR(10))
GO
CREATE TABLE vis_task (id INT, progress INT, hours INT, rate INT, code INT)
GO
CREATE PROCEDURE vis_load AS
BEGIN
  INSERT INTO vis_task (id, progress, hours, rate, code)
  SELECT s.stage_id, s.done * 100.0 / s.total, s.worked, pace, code_text FROM vis_stage s
END
GO
