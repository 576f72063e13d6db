-- note: a generated script with an identity key, clustered keys with their options, bracketed constraint names and a bit default.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS dt_lines, dt_orders, "O'Brien";
-- call: INSERT INTO dt_orders (placed) VALUES (NULL);
-- call: INSERT INTO dt_lines (order_id, line_no, qty) VALUES (1, 1, 3);
-- call: INSERT INTO "O'Brien" (id) VALUES (7);
-- call: SELECT o.customer, o.status, l.qty, l.note FROM dt_orders o JOIN dt_lines l ON l.order_id = o.order_id;
-- call: SELECT id, flag FROM "O'Brien";
-- result: none|N|3|
-- result: 7|f
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
CREATE TABLE [dbo].[dt_orders](
	[order_id] [int] IDENTITY(1,1) NOT NULL,
	[customer] [varchar](50) NOT NULL DEFAULT ('none'),
	[placed] [datetime] NULL,
	[status] [char](1) NOT NULL CONSTRAINT [DF_dt_orders_status] DEFAULT ('N'),
	[notes] [text] NULL,
	CONSTRAINT [PK_dt_orders] PRIMARY KEY CLUSTERED ([order_id] ASC) WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON, OPTIMIZE_FOR_SEQUENTIAL_KEY = OFF) ON [PRIMARY]
) ON [PRIMARY] TEXTIMAGE_ON [PRIMARY]
GO
CREATE TABLE dbo.dt_lines (
  order_id INT NOT NULL REFERENCES dt_orders (order_id),
  line_no SMALLINT NOT NULL,
  qty INT NOT NULL CHECK (qty > 0),
  note NVARCHAR(100) NULL,
  CONSTRAINT FK_dt_lines_orders FOREIGN KEY (order_id) REFERENCES dbo.dt_orders (order_id),
  CONSTRAINT CK_dt_lines_line CHECK (line_no BETWEEN 1 AND 999)
) ON [PRIMARY]
GO
CREATE TABLE [O'Brien] ([id] INT NOT NULL, [flag] BIT NOT NULL DEFAULT 0)
GO
